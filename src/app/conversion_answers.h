// The desktop program's answers to the conversion's questions: the cross-section file from an open
// dialog, the terrain model and the slope plan from their reader dialogs.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "export/conversion_driver.h"

class QFileDialog;
class QString;
class QWidget;

namespace velkor::app {

class TForm2;
class TFNetcad;

class ConversionAnswers : public ConversionQuestions {
 public:
  // The dialogs belong to `window` and live as long as it does; the readers keep what they read
  // from one conversion to the next.
  explicit ConversionAnswers(QWidget* window);
  ConversionAnswers(const ConversionAnswers&) = delete;
  ConversionAnswers& operator=(const ConversionAnswers&) = delete;

  std::optional<std::filesystem::path> ChooseCrossSectionFile() override;
  const TerrainModel* ReadTerrainModel() override;
  const SlopePlan* ReadSlopePlan() override;
  std::vector<std::filesystem::path> DrawingsRead() const override;

  // The files a conversion asks for belong to the project in `folder`: their choices start there.
  void StartIn(const QString& folder);

  QFileDialog* od1;   // the cross-section file
  TForm2* Form2;      // the model reader
  TFNetcad* FNetcad;  // the slope-plan reader
};

}  // namespace velkor::app

// The conversion's questions answered with the program's dialogs.
#include "app/conversion_answers.h"

#include <QApplication>
#include <QFileDialog>

#include "app/file_types.h"
#include "app/modal_seam.h"
#include "app/model_reader_dialog.h"
#include "app/paths.h"
#include "app/slope_plan_dialog.h"

namespace velkor::app {

namespace {
// Keeps the arrow over a dialog that the busy conversion shows.
class ArrowWhileAsking {
 public:
  // The cursor is set on construction and restored on destruction, including when a dialog throws.
  // Copying is deleted so that each override is matched by exactly one restore.
  ArrowWhileAsking() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~ArrowWhileAsking() { QApplication::restoreOverrideCursor(); }
  ArrowWhileAsking(const ArrowWhileAsking&) = delete;
  ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;
};
}  // namespace

ConversionAnswers::ConversionAnswers(QWidget* window) {
  // All three dialogs are parented to `window`, so Qt deletes them along with it; od1 accepts only
  // an existing file.
  od1 = new QFileDialog(window);
  TellFileTypesByName(*od1);
  od1->setFileMode(QFileDialog::ExistingFile);
  Form2 = new TForm2(window);
  FNetcad = new TFNetcad(window);
}

void ConversionAnswers::StartIn(const QString& folder) {
  // Every file choice the conversion makes starts in the project folder.
  for (QFileDialog* choice : {od1, Form2->OpenDialog1, FNetcad->OpenDialog1}) choice->setDirectory(folder);
}

std::optional<std::filesystem::path> ConversionAnswers::ChooseCrossSectionFile() {
  // The filter, title and suffix are set and the previous name cleared on every call, so an
  // earlier choice does not carry over.
  od1->setNameFilter(QStringLiteral("Enkesit (*.kse *.ksp)"));
  ClearFileName(*od1);
  od1->setWindowTitle(QStringLiteral("Enkesit"));
  od1->setDefaultSuffix(QString());
  ArrowWhileAsking arrow;
  const auto chosen = ChooseFile(*od1);
  // A cancelled choice returns nullopt.
  if (!chosen) return std::nullopt;
  return ToPath(*chosen);
}

// Only readers holding a drawing are listed; an empty path means nothing was read or the last read
// failed.
std::vector<std::filesystem::path> ConversionAnswers::DrawingsRead() const {
  std::vector<std::filesystem::path> drawings;
  for (const DrawingReaderDialog* reader :
       {static_cast<const DrawingReaderDialog*>(Form2), static_cast<const DrawingReaderDialog*>(FNetcad)}) {
    if (!reader->drawing().empty()) drawings.push_back(reader->drawing());
  }
  return drawings;
}

const TerrainModel* ConversionAnswers::ReadTerrainModel() {
  ArrowWhileAsking arrow;
  // Anything but Accepted gives nullptr. The pointer points into the dialog and is valid only
  // while the dialog lives.
  if (ExecModal(*Form2) != QDialog::Accepted) return nullptr;
  return &Form2->model();
}

const SlopePlan* ConversionAnswers::ReadSlopePlan() {
  ArrowWhileAsking arrow;
  if (ExecModal(*FNetcad) != QDialog::Accepted) return nullptr;
  return &FNetcad->plan();
}

}  // namespace velkor::app

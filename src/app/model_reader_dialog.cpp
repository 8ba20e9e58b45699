// The model reader dialog.
#include "app/model_reader_dialog.h"

#include <QPushButton>

#include "app/busy_work.h"
#include "base/message_catalogue.h"
#include "ncz/model_reader.h"

namespace velkor::app {

TForm2::TForm2(QWidget* parent)
    : DrawingReaderDialog(QStringLiteral("Model Oku"),
                          QStringLiteral("Arazi modeli (noktalar ve üçgenler) içeren NetCAD çizimini seçin."),
                          QStringLiteral("Arazi modeli çizimi (NCZ)"), parent) {
  // Reading starts only from the Read button; the base dialog supplies the button.
  connect(ReadBtn, &QPushButton::clicked, this, &TForm2::ReadBtnClick);
}

void TForm2::showEvent(QShowEvent* event) {
  // The caption is reset on every show, so a title left over from a previous read's progress does
  // not remain.
  FormActivate();
  QDialog::showEvent(event);
}

void TForm2::FormActivate() { setWindowTitle(QStringLiteral("NetCAD Model Oku")); }

void TForm2::ReadBtnClick() {
  // ReadChosenDrawing gets two actions: the first reads the chosen drawing into model_, the second
  // replaces model_ with an empty TerrainModel.
  ReadChosenDrawing(
      [this](const std::filesystem::path& drawing) {
        // Read away from the windows: each caption is handed to this dialog's thread, in order.
        ReadModel(drawing, model_, [this](int percent) {
          // The percentage only chooses a caption through MatchingCaption, and ShowFromWork hands
          // the title change over rather than making it from inside the reading callback.
          ShowFromWork(this,
                       [this, percent] { setWindowTitle(QString::fromStdString(Render(MatchingCaption(percent)))); });
        });
      },
      [this] { model_ = TerrainModel{}; });
}

}  // namespace velkor::app

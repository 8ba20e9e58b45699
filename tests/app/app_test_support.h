// Playing the user's part in the GUI tests: scripted answers for every modal dialog and message box,
// and the pictures of the windows that the user guide shows (scripts/guide-pictures).
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <functional>

#include "app/modal_seam.h"
#include "app/qt_translation.h"
#include "app/saved_box.h"
#include "test_paths.h"

namespace velkor::test {

// The program shows the system's own file dialogs; the tests answer Qt's, whose fields they can
// reach, on every system. Set before any window exists, as the application starts.
inline void UseQtFileDialogs() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
Q_COREAPP_STARTUP_FUNCTION(UseQtFileDialogs)

// The folder pictures of the windows go to (VELKOR_SCREENSHOTS); empty when none are taken.
inline QString ScreenshotFolder() { return qEnvironmentVariable("VELKOR_SCREENSHOTS"); }

// The pictures show Qt's own texts as a Turkish user sees them.
inline void SpeakTurkishInPictures() {
  if (!ScreenshotFolder().isEmpty()) {
    app::InstallQtTranslation(*QCoreApplication::instance(), QLocale(QLocale::Turkish, QLocale::Turkey),
                              app::QtTranslationFolders());
  }
}
Q_COREAPP_STARTUP_FUNCTION(SpeakTurkishInPictures)

// The example route; the guide's pictures take a copy of it from a folder named as a user's would be
// (VELKOR_EXAMPLES), since its path shows in them.
inline std::filesystem::path ExampleFolder() {
  const QString chosen = qEnvironmentVariable("VELKOR_EXAMPLES");
  if (!chosen.isEmpty()) return std::filesystem::path(chosen.toStdU16String());
  return std::filesystem::path(kSourceDir) / "examples";
}

// With VELKOR_SCREENSHOTS set to a folder, `window` as it stands is saved there as `name`.png, with
// any menu open over it. A file dialog is given the time to list its folder first.
inline void KeepScreenshot(QWidget& window, const QString& name) {
  const QString folder = ScreenshotFolder();
  if (folder.isEmpty()) return;
  if (auto* files = qobject_cast<QFileDialog*>(&window)) {
    if (auto* model = files->findChild<QFileSystemModel*>()) {
      const QModelIndex shown = model->index(files->directory().absolutePath());
      // A folder may hold nothing to show: the picture is taken all the same.
      (void)QTest::qWaitFor([&] { return model->rowCount(shown) > 0; }, 2000);
    }
    QTest::qWait(500);  // the types and icons come a moment after the names
  }
  QApplication::processEvents();
  QImage picture = window.grab().toImage();
  QPainter painter(&picture);
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  for (QWidget* popup : QApplication::topLevelWidgets()) {
    if (popup->isVisible() && popup->windowType() == Qt::Popup) {
      painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - origin, popup->grab());
    }
  }
  painter.end();
  picture.save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
}

// A path as the user's system writes it: as the windows show it and the messages name it.
inline QString Q(const std::filesystem::path& p) {
  return QDir::toNativeSeparators(QString::fromStdU16String(p.u16string()));
}

struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the dialogs in the order they come; what was shown is kept for the checks.
class DialogScript {
 public:
  using Answer = std::function<int(QDialog&)>;

  DialogScript() : guard_([this](QDialog& dialog) { return Next(dialog); }) {}

  DialogScript& Then(Answer answer) {
    answers_.push_back(std::move(answer));
    return *this;
  }
  // A file dialog answered with `path`.
  DialogScript& ChooseFile(const QString& path) {
    return Then([path](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      files.selectFile(path);
      return int(QDialog::Accepted);
    });
  }
  DialogScript& Cancel() {
    return Then([](QDialog&) { return int(QDialog::Rejected); });
  }
  // A message box, acknowledged with OK.
  DialogScript& AcknowledgeBox() {
    return Then([](QDialog&) { return int(QMessageBox::Ok); });
  }
  // A question, answered with `button`.
  DialogScript& Press(QMessageBox::StandardButton button) {
    return Then([button](QDialog&) { return int(button); });
  }
  // The buttons of these captions (without their Alt-key "&") clicked in turn; the answer is what the
  // dialog closed with. A caption the dialog has not fails the test.
  DialogScript& Click(const QStringList& captions) {
    return Then([captions](QDialog& dialog) {
      for (const QString& caption : captions) {
        QAbstractButton* found = nullptr;
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
          if (button->isVisible() && QString(button->text()).remove(QLatin1Char('&')) == caption) found = button;
        }
        if (found == nullptr) {
          QTest::qFail(qPrintable(QStringLiteral("no button \"%1\" in \"%2\"").arg(caption, dialog.windowTitle())),
                       __FILE__, __LINE__);
          return int(QDialog::Rejected);
        }
        found->click();
      }
      return dialog.result();
    });
  }

  const std::vector<ShownBox>& boxes() const { return boxes_; }
  const QStringList& titles() const { return titles_; }
  // Dialogs that came when no answer was left (each answered with Cancel).
  int unexpected() const { return unexpected_; }
  bool allAnswered() const { return answers_.empty(); }

 private:
  int Next(QDialog& dialog) {
    titles_ << dialog.windowTitle();
    if (auto* box = dynamic_cast<QMessageBox*>(&dialog))
      boxes_.push_back({box->windowTitle(), box->text(), box->icon()});
    if (auto* saved = dynamic_cast<app::SavedBox*>(&dialog))
      boxes_.push_back({saved->windowTitle(), saved->text(), QMessageBox::Information});
    if (answers_.empty()) {
      ++unexpected_;
      return QDialog::Rejected;
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer(dialog);
  }

  std::deque<Answer> answers_;
  std::vector<ShownBox> boxes_;
  QStringList titles_;
  int unexpected_ = 0;
  app::ScopedModalHandler guard_;
};

// What the program remembers for its user goes to a folder of this object's own, empty at first, so
// a test neither reads nor changes the settings of whoever runs it.
class ScratchSettings {
 public:
  ScratchSettings() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path()); }

 private:
  QTemporaryDir dir_;
};

}  // namespace velkor::test

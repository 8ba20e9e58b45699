// The user guide inside the program: the Turkish guide that ships beside it, shown with its pictures.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace velkor::app {

class GuideWindow : public QDialog {
  Q_OBJECT

 public:
  explicit GuideWindow(QWidget* parent = nullptr);

  // Where the guide is: beside the program (Windows), in the installed documentation (Linux), or in
  // the source tree of a build that was never installed; empty when it is nowhere.
  static QString GuideFile();

  QTextBrowser* Browser;
};

}  // namespace velkor::app

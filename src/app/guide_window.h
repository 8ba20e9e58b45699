// The user guide inside the program: the Turkish guide with its pictures, compiled into the program.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace velkor::app {

class GuideWindow : public QDialog {
  Q_OBJECT

 public:
  explicit GuideWindow(QWidget* parent = nullptr);

  // Where the guide is among the program's resources; its pictures are named relative to it.
  static constexpr const char* kGuideUrl = "qrc:/kilavuz/kullanim-kilavuzu.md";

  QTextBrowser* Browser;
};

}  // namespace velkor::app

// The box after a Save.
#include "app/saved_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/modal_seam.h"
#include "app/paths.h"

namespace velkor::app {

// The folder the box shows and opens is the parent of written.front(), the document, so `written`
// must not be empty. The list names each file by its file name alone, followed by its count.
SavedBox::SavedBox(const std::vector<DeliveredFile>& written, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  folder_ = FromPath(written.front().path.parent_path());
  // The heading ends in a newline. Trimmed, it is the label's text; whole, it starts text_. For
  // two files it reads "2 dosya kaydedildi:", then the shown folder.
  const QString heading = QStringLiteral("%1 dosya kaydedildi:\n%2\n").arg(written.size()).arg(ShownPath(folder_));
  QStringList files;
  for (const DeliveredFile& file : written) {
    // Documents and route copies count lines ("satır"); every other kind counts records ("kayıt"),
    // as in "a.gsi (40 kayıt)".
    const bool lines = file.kind == DeliveryKind::Document || file.kind == DeliveryKind::RouteCopy;
    files << QStringLiteral("%1 (%2 %3)")
                 .arg(FromPath(file.path.filename()))
                 .arg(file.records)
                 .arg(lines ? QStringLiteral("satır") : QStringLiteral("kayıt"));
  }
  // text_ gives the box's words as one string: a blank line after the folder, then each file
  // indented by four spaces.
  text_ = heading + QStringLiteral("\n    ") + files.join(QStringLiteral("\n    "));

  auto* icon = new QLabel(this);
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
  icon->setAlignment(Qt::AlignTop);
  auto* headingLabel = new QLabel(heading.trimmed(), this);
  headingLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long route saves many pieces: the list scrolls rather than growing past the screen.
  auto* list = new QLabel(files.join(QLatin1Char('\n')), this);
  list->setTextInteractionFlags(Qt::TextSelectableByMouse);
  list->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(list);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  constexpr int kLinesShown = 14;
  const int listHeight = list->sizeHint().height();
  // The list is shown at full height up to 14 lines. With a line spacing of 16 pixels, 30 files
  // (about 480 pixels) are cut to 224, while 5 files keep their own height.
  const int shownHeight = std::min(listHeight, list->fontMetrics().lineSpacing() * kLinesShown);
  scroll->setFixedHeight(shownHeight);
  // The scroll bar's width is added only when the list is cut, so the bar does not cover the
  // longest name. The horizontal bar is off, so the width must hold that name.
  scroll->setMinimumWidth(list->sizeHint().width() +
                          (listHeight > shownHeight ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0));
  scroll->viewport()->setAutoFillBackground(false);
  list->setAutoFillBackground(false);

  OpenFolderBtn = new QPushButton(QStringLiteral("Klasörü aç"), this);
  NewConversionBtn = new QPushButton(QStringLiteral("Yeni dönüşüm"), this);
  CloseBtn = new QPushButton(QStringLiteral("Kapat"), this);
  // Enter is "Kapat" wherever the focus is; a button with the focus answers Space.
  OpenFolderBtn->setAutoDefault(false);
  NewConversionBtn->setAutoDefault(false);
  CloseBtn->setDefault(true);

  auto* indented = new QHBoxLayout;
  indented->addSpacing(16);
  indented->addWidget(scroll, 1);
  auto* text = new QVBoxLayout;
  text->addWidget(headingLabel);
  text->addLayout(indented);
  auto* body = new QHBoxLayout;
  body->addWidget(icon, 0, Qt::AlignTop);
  body->addSpacing(8);
  body->addLayout(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {OpenFolderBtn, NewConversionBtn, CloseBtn}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // The box takes the size its layout asks for, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(OpenFolderBtn, &QPushButton::clicked, this, [this] {
    // The box stays open whether the folder opened or not; a failure names the folder in an error
    // box above it.
    if (!OpenFolder(folder_)) ShowErrorBox(this, QStringLiteral("Klasör açılamadı: %1").arg(ShownPath(folder_)));
  });
  connect(NewConversionBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void SavedBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus goes to Kapat after the base class has handled the show, so Space closes the box as soon
  // as it appears.
  CloseBtn->setFocus();
}

}  // namespace velkor::app

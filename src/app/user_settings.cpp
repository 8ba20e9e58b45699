/*
 * Keeps the user's choices in one INI file between runs. Each function opens that file through a
 * fresh QSettings, then reads one key with a fallback or writes it. Keys are grouped as folders/,
 * window/, document/ and stakeout/. A folder is checked when it is read, so a path that no longer
 * exists comes back empty. The LandXML version and the grid are written together by one call.
 */
#include "app/user_settings.h"

#include <QDir>
#include <QSettings>

namespace velkor::app {
namespace {

constexpr const char* kReportFolder = "folders/reports";
constexpr const char* kSaveFolder = "folders/save";
constexpr const char* kGeometry = "window/geometry";
constexpr const char* kLandXml = "document/landxml";
constexpr const char* kGrid = "document/grid";

// An INI file in the user's settings folder on every system (tests point the folder elsewhere).
QSettings Settings() {
  // Each call returns a new QSettings on the same file, named by organisation "Velkor" and
  // application "velkor", so a value one call writes is there for the next call to read.
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velkor"), QStringLiteral("velkor"));
}

// A remembered folder counts only while it is still there.
QString ExistingFolder(const char* key) {
  const QString folder = Settings().value(QLatin1String(key)).toString();
  // A stored folder that was removed or renamed since it was remembered reads as an empty string,
  // the same as a folder never stored.
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

}  // namespace

QString LastReportFolder() { return ExistingFolder(kReportFolder); }
void RememberReportFolder(const QString& folder) { Settings().setValue(QLatin1String(kReportFolder), folder); }

QString LastSaveFolder() { return ExistingFolder(kSaveFolder); }
void RememberSaveFolder(const QString& folder) { Settings().setValue(QLatin1String(kSaveFolder), folder); }

// Only the exact text "1.2" reads as true; a missing key or "1.0" reads as false.
bool RememberedLandXml12() { return Settings().value(QLatin1String(kLandXml)).toString() == QStringLiteral("1.2"); }
// A missing key gives 0, the "no grid" value; a stored text that is not a number also converts to
// 0.
int RememberedGrid() { return Settings().value(QLatin1String(kGrid), 0).toInt(); }
void RememberDocumentChoices(bool landXml12, int grid) {
  QSettings settings = Settings();
  settings.setValue(QLatin1String(kLandXml), landXml12 ? QStringLiteral("1.2") : QStringLiteral("1.0"));
  settings.setValue(QLatin1String(kGrid), grid);
}

RememberedStakeout RememberedStakeoutChoice() {
  QSettings settings = Settings();
  // With nothing stored this gives not asked, interval "20" and empty offsets. The values come
  // back as typed, not yet checked as numbers.
  return {settings.value(QStringLiteral("stakeout/asked"), false).toBool(),
          settings.value(QStringLiteral("stakeout/interval"), QStringLiteral("20")).toString(),
          settings.value(QStringLiteral("stakeout/offsets")).toString()};
}

void RememberStakeoutChoice(const RememberedStakeout& choice) {
  QSettings settings = Settings();
  settings.setValue(QStringLiteral("stakeout/asked"), choice.asked);
  settings.setValue(QStringLiteral("stakeout/interval"), choice.interval);
  settings.setValue(QStringLiteral("stakeout/offsets"), choice.offsets);
}

bool RememberedGroundLine() { return Settings().value(QStringLiteral("document/groundline"), false).toBool(); }
void RememberGroundLine(bool asked) { Settings().setValue(QStringLiteral("document/groundline"), asked); }

QByteArray MainWindowGeometry() { return Settings().value(QLatin1String(kGeometry)).toByteArray(); }
void RememberMainWindowGeometry(const QByteArray& geometry) { Settings().setValue(QLatin1String(kGeometry), geometry); }

}  // namespace velkor::app

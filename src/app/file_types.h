// How the program's file dialogs name the type of a file: by its name alone. Qt's own dialog would
// read every file of the folder it shows to guess its type, on a thread of its own and again whenever
// the folder changes; on Windows a file open for reading cannot be renamed, so a Save into the folder
// the save dialog showed could fail half way while the dialog still looked at its files.
#pragma once

class QFileDialog;
class QFileInfo;
class QString;

namespace velkor::app {

// The type column of `dialog` told from the names of the files, never from what is in them.
void TellFileTypesByName(QFileDialog& dialog);

// The type shown for `file`: ours by their extension ("NetCAD raporu", "GSI dosyası", ...), any
// other by what its extension usually means.
QString FileTypeByName(const QFileInfo& file);

}  // namespace velkor::app

#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// Replaces the whole content of a file so that it is either the old file or the new one, also
// after a full disk, a crash or a power cut: the content goes to a hidden temporary file beside
// it, named after the file with a marker and six letters or digits (".quillon.cfg.save-Ab3xYz"),
// reaches the disk, and only then takes the file's place. A symbolic link stays a link; the file it
// names is replaced. On any failure the file stays as it was and the temporary file is removed.
// Returns the system's reason for a failure, or nothing on success.
std::optional<QString> ReplaceFileAtomically(const QString& fileName, QByteArrayView content);

// Removes the temporary files that replacements of this file left behind when they were cut
// short between writing and renaming: regular files beside the file actually written (the one
// a symbolic link names) whose name is a temporary name of it. Nothing else is touched, not even
// the user's own "quillon.cfg.backup".
void RemoveInterruptedReplacements(const QString& fileName);

// True for the name of such a temporary file of a file named fileNameOnly (no folder).
bool IsTemporaryNameOf(const QString& name, const QString& fileNameOnly);

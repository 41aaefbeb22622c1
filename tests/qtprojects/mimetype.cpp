// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Prints the MIME type the shared MIME database gives each file name on the command line, by
// its name alone, as "NAME TYPE" and " < PARENT" for each type it is a kind of.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QTextStream out(stdout);
  const QMimeDatabase types;
  for (const QString& name : application.arguments().mid(1)) {
    const QMimeType type = types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    out << name << ' ' << type.name();
    for (const QString& parent : type.parentMimeTypes()) out << " < " << parent;
    out << '\n';
  }
  return 0;
}

// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/answer_memory.h"

#include <QDir>
#include <QSettings>
#include <QVariantMap>

namespace {

// Stores two kinds of entry in the QSettings object it is handed: one answers text per expert, in
// that expert's own group, and a single map from project folder to expert identifier. Both writers
// end with sync, which pushes the change to permanent storage at once.
constexpr const char* kLastAnswersKey = "LastAnswers";
constexpr const char* kProjectExpertsKey = "ProjectExperts";  // project folder -> expert identifier

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }
std::string Local(const QString& text) { return text.toLocal8Bit().toStdString(); }

// One spelling of a folder, so that a project is found however its path was written.
QString FolderKey(const std::string& folder) { return QDir::cleanPath(QDir(FromLocal(folder)).absolutePath()); }

}  // namespace

// QSettings reads '/' as a group separator, so the identifier "a/b" becomes the one group
// "Experts/a_b".
QString ExpertGroup(const QString& expertId) { return "Experts/" + QString(expertId).replace('/', '_'); }

std::string TAnswerMemory::Load(const std::string& expertId) {
  return Local(Settings.value(ExpertGroup(FromLocal(expertId)) + "/" + kLastAnswersKey).toString());
}

void TAnswerMemory::Save(const std::string& expertId, const std::string& answers) {
  const QString key = ExpertGroup(FromLocal(expertId)) + "/" + kLastAnswersKey;
  // Without the key, Load returns an empty text, just as for an expert never saved.
  if (answers.empty()) Settings.remove(key);
  else Settings.setValue(key, FromLocal(answers));
  Settings.sync();
}

std::string TAnswerMemory::ProjectExpert(const std::string& folder) const {
  return Local(Settings.value(kProjectExpertsKey).toMap().value(FolderKey(folder)).toString());
}

void TAnswerMemory::RememberProjectExpert(const std::string& folder, const std::string& expertId) {
  // The map is one settings value, so it is read whole, changed and written back.
  QVariantMap experts = Settings.value(kProjectExpertsKey).toMap();
  experts.insert(FolderKey(folder), FromLocal(expertId));
  Settings.setValue(kProjectExpertsKey, experts);
  Settings.sync();
}

// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What kez-ide keeps of the experts' wizards across its sessions, in its own settings: the
// answers of each expert's last wizard that generated nothing (which that expert's next wizard
// starts from; a generated project keeps its answers itself), and which expert generated each
// project folder (which "Change answers…" runs again). The experts themselves keep nothing
// between runs.
#include <QString>

#include <string>

#include "host/toolservices.h"

class QSettings;

class TAnswerMemory final : public TAnswerStore {
public:
  explicit TAnswerMemory(QSettings& settings) : Settings(settings) {}

  std::string Load(const std::string& expertId) override;
  void Save(const std::string& expertId, const std::string& answers) override;

  // The identifier of the expert whose run opened the project in folder; empty when unknown.
  std::string ProjectExpert(const std::string& folder) const;
  void RememberProjectExpert(const std::string& folder, const std::string& expertId);

private:
  QSettings& Settings;
};

// The settings group of an expert, by its identifier (shared with the remembered folders).
QString ExpertGroup(const QString& expertId);

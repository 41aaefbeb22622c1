// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What kez-ide remembers of the wizards it shows, per expert: the folder that holds the project
// folder and the library root of the last wizard the user finished, which the expert's next
// wizard starts with. The project folder itself is not kept: the next project would be written
// into it. These are the IDE's own settings; the expert itself still keeps nothing between runs.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QSettings;
class QWidget;

class TWizardMemory : public QObject {
public:
  // While it lives, fills the first page of each wizard when it is first shown (unless fill is
  // false: a wizard that starts from answers of its own) and remembers the answers of each wizard
  // finished, under the expert's identifier in settings. A wizard shown again (Back on the
  // summary) keeps what the user typed.
  TWizardMemory(QSettings& settings, const QString& expertId, bool fill = true);
  ~TWizardMemory() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Fill(QWidget* wizard);
  void Remember(QWidget* wizard);

  QSettings& Settings;
  QString Group;
  bool Fills;
  QList<QPointer<QWidget>> Filled;  // the wizards filled already
};

#include "wizard/form/wizard_texts.h"

#include <algorithm>

#include "wizard/options/options.h"

TWizardTexts KezWizardTexts() {
  TWizardTexts texts;
  texts.Caption = QStringLiteral("KEZ Genwright");
  texts.RootLabel = QStringLiteral("Specify KEZ Root directory:");
  texts.RootBrowseTitle = QStringLiteral("Select KEZ Root:");
  texts.DefaultRoot = QStringLiteral("C:\\KEZ");
  texts.ModuleTypes = {QStringLiteral("Windows GUI Application"), QStringLiteral("Dinamic Library"),
                       QStringLiteral("Console Application")};
  texts.SystemColorLabel = QStringLiteral("System color:");
  texts.SystemColors = RowsShownAsKeys(SystemColorNames);
  texts.ViewClasses = RowsShownAsKeys(ViewClasses);
  texts.DocClasses = RowsShownAsKeys(DocClasses);
  texts.ClientClasses = RowsShownAsKeys(ClientClasses);
  return texts;
}


std::vector<TListRow> SystemColorsAsPaletteRoles() {
  std::vector<TListRow> rows;
  for (std::size_t row = 0; row < SystemColorNames.size(); ++row) {
    const QString role = QStringLiteral("QPalette::") + QString::fromLatin1(SystemColorRoles[row]);
    const bool shown = std::any_of(rows.begin(), rows.end(), [&role](const TListRow& earlier) { return earlier.Text == role; });
    if (!shown) rows.push_back({role, QString::fromLatin1(SystemColorNames[row])});
  }
  return rows;
}

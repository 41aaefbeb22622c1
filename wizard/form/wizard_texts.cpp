#include "wizard/form/wizard_texts.h"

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


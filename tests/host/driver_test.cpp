// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The unattended driver against a dialog that is none of the expert's code: it knows the wizard
// by its object names alone, and learns from the dialog which caption of Next finishes it.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/wizarddriver.h"

namespace {

// Two pages with an edit on the second; Next reads "&Finish" on the first and accepts.
class TStandInWizard {
public:
  explicit TStandInWizard(const std::optional<QString>& finishCaption) {
    Dialog.setObjectName("TGenwright");
    auto* pages = new QStackedWidget(&Dialog);
    pages->setObjectName("PageControl");
    pages->addWidget(new QWidget);
    auto* second = new QWidget;
    pages->addWidget(second);
    (new QLineEdit(second))->setObjectName("Edit1");
    auto* next = new QPushButton("&Finish", &Dialog);
    next->setObjectName("NextButton");
    next->move(0, 40);
    QObject::connect(next, &QPushButton::clicked, &Dialog, &QDialog::accept);
    if (finishCaption) Dialog.setProperty("FinishCaption", *finishCaption);
  }

  QDialog Dialog;
};

TEST(WizardDriver, FinishesByTheCaptionTheWizardNames) {
  const struct {
    const char* Name;
    std::optional<QString> FinishCaption;
    std::vector<TAnswer> Answers;
    int Result;
    std::string Failure;
  } cases[] = {
      {"finish reached", QString("&Finish"), {}, QDialog::Accepted, ""},
      {"an answer left over at Finish", QString("&Finish"), {{"Edit1", "x", 1}}, QDialog::Rejected,
       "answer Edit1 (line 1) was never used: its page is not shown for this kind of application"},
      // Another caption finishes this wizard, so "&Finish" is only a Next: no answer is missed yet.
      {"another finish caption", QString("Done"), {{"Edit1", "x", 1}}, QDialog::Accepted, ""},
      {"no caption named", std::nullopt, {}, QDialog::Rejected,
       "the wizard names no caption of its Finish button (property FinishCaption)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TStandInWizard wizard(c.FinishCaption);
    TDriveOptions options;
    options.Answers = c.Answers;
    options.TimeoutMs = 10000;
    std::vector<std::string> reported;
    TWizardDriver driver(options, [&](const std::string& line) { reported.push_back(line); });
    driver.Start();
    const int result = wizard.Dialog.exec();
    driver.Stop();
    EXPECT_TRUE(driver.WizardSeen());
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(driver.Failure(), c.Failure);
    EXPECT_EQ(reported, c.Failure.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{"kez-ide: " + c.Failure});
  }
}

TEST(WizardDriver, ADialogWithAnotherNameIsNoWizard) {
  TStandInWizard wizard(QString("&Finish"));
  wizard.Dialog.setObjectName("SomethingElse");
  TDriveOptions options;
  options.TimeoutMs = 1000;  // nothing is pressed, so the run is given up
  TWizardDriver driver(options, [](const std::string&) {});
  driver.Start();
  QTimer::singleShot(10000, &wizard.Dialog, &QDialog::reject);  // should nothing give up
  const int result = wizard.Dialog.exec();
  driver.Stop();
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(driver.WizardSeen());
  EXPECT_EQ(driver.Failure(), "the run made no progress for 1 s");
}

}  // namespace

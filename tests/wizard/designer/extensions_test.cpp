// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "wizard/designer/extensions_page.h"
#include "wizard/designer/filterdlg.h"

namespace {

// Waits for the Extension Filter dialog to be up, then runs step on it. The timer is re-armed
// until the dialog is there, because a repeating timer does not fire inside nested modal loops.
void WhenDialogUp(std::function<void(TFilterDlg&)> step, int attempts = 200) {
  // Each attempt waits 10 ms, so 200 attempts give the dialog about two seconds to appear. After
  // that the step is dropped without running, and a dialog that opens later gets no answer from
  // it. The step is moved from one timer to the next, so exactly one timer holds it at a time.
  QTimer::singleShot(10, [step = std::move(step), attempts]() mutable {
    auto* dialog = qobject_cast<TFilterDlg*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      step(*dialog);
    } else if (attempts > 0) {
      WhenDialogUp(std::move(step), attempts - 1);
    }
  });
}

QLineEdit* Field(TFilterDlg& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }

// Types the two fields as a user does and presses OK or Cancel (queued, so the click lands in
// the dialog's own event loop).
void AnswerDialog(const QString& description, const QString& extension, const char* button) {
  // The values are captured by copy because the step runs after AnswerDialog has returned. Only
  // the pointer of button is copied, so it must outlive the step, as the string literals used here
  // do.
  WhenDialogUp([=](TFilterDlg& dialog) {
    for (auto [name, text] : {std::pair{"Description", description}, std::pair{"Extension", extension}}) {
      QLineEdit* field = Field(dialog, name);
      // Clearing is a separate step because typing an empty text sends no keys and would leave the
      // old contents in the field.
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      QTest::keyClicks(field, text);
    }
    QMetaObject::invokeMethod(dialog.findChild<QPushButton*>(button), "click", Qt::QueuedConnection);
  });
}

class Extensions : public testing::Test {
protected:
  void SetUp() override {
    Page.show();
    // The tests click at row positions, which need a window that is shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page));
    ASSERT_TRUE(List && Header && Add && Edit && Delete && Up && Down) << "a control is missing";
  }
  // A dialog still open here means that a step never ran or that a button opened a dialog it
  // should not have.
  void TearDown() override { EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a dialog was left up"; }

  void AddRow(const QString& description, const QString& extension) {
    // The answer must be queued before the click: the click does not return until the dialog is
    // closed, so a call placed after it would come too late. EditButton is used in the same order.
    AnswerDialog(description, extension, "Button1");
    Add->click();
  }
  void ChooseRow(int row) {
    // A real mouse click selects the row as a user would. The row has to lie within the visible
    // part of the list for its centre to be hit.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->item(row)).center());
  }
  QStringList Rows() const {
    QStringList rows;
    for (int i = 0; i < List->count(); ++i) rows << List->item(i)->text();
    return rows;
  }

  // Page must stay the first member: members are initialized in the order of declaration, and the
  // pointers below are looked up in it. A control that is not found gives null, which SetUp
  // reports.
  TExtensionsPage Page;
  QListWidget* List = Page.findChild<QListWidget*>("ExtListBox");
  QHeaderView* Header = Page.findChild<QHeaderView*>("ExtHeader");
  QPushButton* Add = Page.findChild<QPushButton*>("AddButton");
  QPushButton* Edit = Page.findChild<QPushButton*>("EditButton");
  QPushButton* Delete = Page.findChild<QPushButton*>("DeleteButton");
  QPushButton* Up = Page.findChild<QPushButton*>("UpButton");
  QPushButton* Down = Page.findChild<QPushButton*>("DownButton");
};

TEST_F(Extensions, PageStartsEmptyWithItsHeaderAndButtons) {
  EXPECT_EQ(List->count(), 0);
  ASSERT_EQ(Header->count(), 2);
  EXPECT_EQ(Header->model()->headerData(0, Qt::Horizontal).toString(), "Description");
  EXPECT_EQ(Header->model()->headerData(1, Qt::Horizontal).toString(), "Extension");
  EXPECT_EQ(Header->sectionSize(0), 150);
  EXPECT_EQ(Header->sectionSize(1), 64);
  EXPECT_EQ(Add->text(), "&Add");
  EXPECT_EQ(Edit->text(), "&Edit");
  EXPECT_EQ(Delete->text(), "&Delete");
  EXPECT_EQ(Up->text(), "&Up");
  EXPECT_EQ(Down->text(), "D&own");
}

TEST_F(Extensions, AddStoresDescriptionBarExtension) {
  AddRow("Text files", "*.txt");
  AddRow("", "");
  // A bar in the description is stored without any escape, so "a|b" with "x" becomes "a|b|x".
  // Reading that row again splits it differently, as the edit test shows.
  AddRow("a|b", "x");
  EXPECT_EQ(Rows(), QStringList({"Text files|*.txt", "|", "a|b|x"}));
  EXPECT_EQ(List->visualItemRect(List->item(0)).height(), 16);
}

TEST_F(Extensions, CancelledAddAddsNothing) {
  AnswerDialog("Text files", "*.txt", "Button2");
  Add->click();
  EXPECT_EQ(List->count(), 0);
}

TEST_F(Extensions, EditLoadsTheRowAndOkReplacesIt) {
  AddRow("a|b", "x");
  AddRow("Text files", "*.txt");
  ChooseRow(0);
  QString seenDescription, seenExtension;
  // Capturing by reference works here because Edit->click() returns only after the dialog has
  // closed, while the two strings still exist. The row "a|b|x" loads as "a" and "b|x", and the
  // typed keys are appended to the second field.
  WhenDialogUp([&](TFilterDlg& dialog) {
    seenDescription = Field(dialog, "Description")->text();
    seenExtension = Field(dialog, "Extension")->text();
    QTest::keyClicks(Field(dialog, "Extension"), ";*.asc");
    QMetaObject::invokeMethod(dialog.findChild<QPushButton*>("Button1"), "click", Qt::QueuedConnection);
  });
  Edit->click();
  EXPECT_EQ(seenDescription, "a");
  EXPECT_EQ(seenExtension, "b|x");
  EXPECT_EQ(Rows(), QStringList({"a|b|x;*.asc", "Text files|*.txt"}));
}

TEST_F(Extensions, CancelledEditLeavesTheRow) {
  AddRow("Text files", "*.txt");
  ChooseRow(0);
  AnswerDialog("Other", "*.oth", "Button2");
  Edit->click();
  EXPECT_EQ(Rows(), QStringList({"Text files|*.txt"}));
}

TEST_F(Extensions, EditAndDeleteNeedAChosenRow) {
  AddRow("Text files", "*.txt");
  List->clearSelection();
  Edit->click();  // no dialog comes up: TearDown would find it
  Delete->click();
  EXPECT_EQ(Rows(), QStringList({"Text files|*.txt"}));
}

TEST_F(Extensions, DeleteRemovesTheChosenRow) {
  AddRow("A", "*.a");
  AddRow("B", "*.b");
  AddRow("C", "*.c");
  ChooseRow(1);
  Delete->click();
  EXPECT_EQ(Rows(), QStringList({"A|*.a", "C|*.c"}));
}

TEST_F(Extensions, UpAndDownMoveTheChosenRowOnePlace) {
  // Moving row 1 up turns A, B, C into B, A, C, and the selection goes along to row 0. At either
  // end the order and the selection both stay as they were.
  const struct {
    int Row;
    bool Up;
    QStringList Rows;
    int Chosen;
  } cases[] = {
      {1, true, {"B|", "A|", "C|"}, 0},
      {1, false, {"A|", "C|", "B|"}, 2},
      {0, true, {"A|", "B|", "C|"}, 0},   // first row up: nothing
      {2, false, {"A|", "B|", "C|"}, 2},  // last row down: nothing
      {0, false, {"B|", "A|", "C|"}, 1},
  };
  for (const auto& c : cases) {
    List->clear();
    // The rows go straight into the list without the dialog. Clearing first also drops the
    // selection and the order left by the previous case.
    for (const char* row : {"A|", "B|", "C|"}) List->addItem(row);
    ChooseRow(c.Row);
    (c.Up ? Up : Down)->click();
    EXPECT_EQ(Rows(), c.Rows) << c.Row << (c.Up ? " up" : " down");
    ASSERT_EQ(List->selectedItems().size(), 1);
    EXPECT_EQ(List->row(List->selectedItems().first()), c.Chosen) << c.Row << (c.Up ? " up" : " down");
  }
}

// Two-column drawing, compared column by column between rows that must look alike there.
class ExtensionDrawing : public Extensions {
protected:
  QImage DrawRow(const QString& text) {
    List->clear();
    List->addItem(text);
    // A new QImage has undefined pixels, so the comparisons depend on DrawExtension painting the
    // whole rectangle. The height of 16 is that of a list row.
    QImage image(List->viewport()->width(), 16, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(List->font());
    Page.DrawExtension(painter, 0, image.rect(), false);
    return image;
  }
  // The width is read from the header at each call, so the cut follows a resized section.
  QImage FirstColumn(const QImage& row) const { return row.copy(0, 0, Header->sectionSize(0), 16); }
  QImage SecondColumn(const QImage& row) const {
    return row.copy(Header->sectionSize(0), 0, row.width() - Header->sectionSize(0), 16);
  }
  // Counts the pixels that differ from the list's background colour; 0 means that the area is
  // blank.
  int Ink(const QImage& image) const {
    const QRgb base = List->palette().color(QPalette::Base).rgb();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != base;
    return ink;
  }
};

TEST_F(ExtensionDrawing, DescriptionAndExtensionInTheirColumns) {
  // Each column is compared with a row that has only that column filled, so the test needs no
  // stored picture and does not depend on the font.
  const QImage row = DrawRow("Text files|*.txt");
  EXPECT_EQ(FirstColumn(row), FirstColumn(DrawRow("Text files|")));
  EXPECT_EQ(SecondColumn(row), SecondColumn(DrawRow("|*.txt")));
  EXPECT_GT(Ink(FirstColumn(row)), 0);
  EXPECT_GT(Ink(SecondColumn(row)), 0);
  EXPECT_NE(FirstColumn(row), FirstColumn(DrawRow("|*.txt")));
}

TEST_F(ExtensionDrawing, SplitsAtTheFirstBar) {
  const QImage row = DrawRow("a|b|x");
  EXPECT_EQ(FirstColumn(row), FirstColumn(DrawRow("a|")));
  EXPECT_EQ(SecondColumn(row), SecondColumn(DrawRow("|b|x")));
  // Guards against splitting at the last bar, which would draw just "x" in the second column.
  EXPECT_NE(SecondColumn(row), SecondColumn(DrawRow("|x")));
}

TEST_F(ExtensionDrawing, EmptyColumns) {
  EXPECT_EQ(Ink(DrawRow("|")), 0);
  const QImage noBar = DrawRow("*.txt");  // no "|": everything in the second column
  EXPECT_EQ(Ink(FirstColumn(noBar)), 0);
  EXPECT_EQ(SecondColumn(noBar), SecondColumn(DrawRow("|*.txt")));
}

TEST_F(ExtensionDrawing, LongDescriptionIsClippedAtTheHeaderSection) {
  // Sixty letters fill the 150 pixel section as soon as each is wider than 2.5 pixels, so the text
  // must be cut off at the column's edge.
  const QString longText(60, u'W');
  EXPECT_EQ(SecondColumn(DrawRow(longText + "|")), SecondColumn(DrawRow("|")));
}

TEST_F(ExtensionDrawing, ResizingTheHeaderMovesTheSecondColumn) {
  Header->resizeSection(0, 80);
  const QImage row = DrawRow("|*.txt");
  EXPECT_EQ(Ink(row.copy(0, 0, 80, 16)), 0);
  // The strip from 80 to 120 ends before the old column start at 150, so ink in it shows that the
  // text really moved with the header.
  EXPECT_GT(Ink(row.copy(80, 0, 40, 16)), 0);
}

// The dialog on its own: how a row is split into the two fields and joined again.
TEST(FilterDlg, LoadSplitsAtTheFirstBarAndStoreJoins) {
  const QString longExtension(300, u'e');
  // A text without a bar goes to the description here, although the page draws such a row in the
  // second column. Storing it adds the bar, so "no bar" becomes "no bar|". The 300 letters are cut
  // to the field's limit of 255.
  const struct {
    QString Text, Description, Extension;
  } cases[] = {
      {"", "", ""},
      {"Text files|*.txt", "Text files", "*.txt"},
      {"a|b|x", "a", "b|x"},
      {"|", "", ""},
      {"no bar", "no bar", ""},
      {"|*.txt;*.asc", "", "*.txt;*.asc"},
      {"d|" + longExtension, "d", longExtension.left(255)},
  };
  for (const auto& c : cases) {
    TFilterDlg dialog;
    dialog.Load(c.Text);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Description")->text(), c.Description) << c.Text.toStdString();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Extension")->text(), c.Extension) << c.Text.toStdString();
    EXPECT_EQ(dialog.Store(), c.Description + "|" + c.Extension);
  }
}

TEST(FilterDlg, LoadEmptiesFieldsFirst) {
  TFilterDlg dialog;
  dialog.Load("old|*.old");
  // An empty text must still clear both fields, or the old entry would show up in the next one.
  dialog.Load("");
  EXPECT_EQ(dialog.Store(), "|");
}

TEST(FilterDlg, FormAndModalResults) {
  TFilterDlg dialog;
  EXPECT_EQ(dialog.windowTitle(), "Extension Filter");
  auto* ok = dialog.findChild<QPushButton*>("Button1");
  auto* cancel = dialog.findChild<QPushButton*>("Button2");
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(cancel->text(), "Cancel");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("Description")->maxLength(), 255);
  EXPECT_EQ(dialog.findChild<QLineEdit*>("Extension")->maxLength(), 255);

  const auto press = [](const char* button) {
    return [button](TFilterDlg& d) {
      QMetaObject::invokeMethod(d.findChild<QPushButton*>(button), "click", Qt::QueuedConnection);
    };
  };
  // Cancel and Escape give 2, not the 0 of QDialog::Rejected, so a caller must compare the result
  // with 1 and cannot just test it for zero. Return in a field acts as the default button, OK.
  const struct {
    std::function<void(TFilterDlg&)> Close;
    int Result;
  } cases[] = {
      {press("Button1"), 1},
      {press("Button2"), 2},
      {[](TFilterDlg& d) { QTest::keyClick(d.findChild<QLineEdit*>("Description"), Qt::Key_Return); }, 1},
      {[](TFilterDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
  };
  for (const auto& c : cases) {
    // The step is queued before exec, which blocks until the dialog closes. One dialog object
    // serves all the cases, so it must also open again after each result.
    WhenDialogUp(c.Close);
    EXPECT_EQ(dialog.exec(), c.Result);
  }
}

TEST(FilterDlg, EditFilterInfoChangesTheTextOnlyOnOk) {
  QString text = "Text files|*.txt";
  // The dialog is filled in fully before Cancel, so an unchanged text shows that the typed values
  // were dropped and not merely missing.
  AnswerDialog("Docs", "*.doc", "Button2");
  EXPECT_FALSE(EditFilterInfo(text));
  EXPECT_EQ(text, "Text files|*.txt");
  AnswerDialog("Docs", "*.doc", "Button1");
  EXPECT_TRUE(EditFilterInfo(text));
  EXPECT_EQ(text, "Docs|*.doc");
}

}  // namespace

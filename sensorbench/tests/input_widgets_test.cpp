/*
 * Sends simulated key, clipboard and input-method events to the arrow-key field and the position
 * form, then compares the text they end up with. The parameterised test builds a new field from
 * each table row, presses the row's keys in order, and compares both the text and the number of
 * buttonClicked signals. Separate tests cover the limits, other ways of entering text, and values
 * set from code. The form tests type into one field at a time and compare what its range lets
 * through.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cctype>
#include <memory>
#include <vector>

#include "arrow_label.h"
#include "input_screen.h"
#include "qt_printers.h"

namespace {

// Up and Down move x, Left and Right move y, each by step. limits holds the minimum and maximum of
// x, then those of y. The text is x alone when only x is enabled, y and its opposite when only y
// is ("5/-5" after one Right with step 5), and x/y otherwise.
struct ArrowCase {
  const char* name;
  int step;
  bool x_enabled, y_enabled;
  int limits[4];
  std::vector<Qt::Key> keys;
  const char* text;
  // A press on an enabled axis counts even if a limit holds the value; a press on a disabled axis
  // does not.
  int clicks;
};

// The three command fields of the main window, and a field with neither axis.
const ArrowCase ARROW_CASES[] = {
    {"throttle starts at 0", 5, true, false, {0, 100, 0, 0}, {}, "0", 0},
    {"throttle holds its floor", 5, true, false, {0, 100, 0, 0}, {Qt::Key_Down}, "0", 1},
    {"throttle ignores left/right",
     5,
     true,
     false,
     {0, 100, 0, 0},
     {Qt::Key_Left, Qt::Key_Right},
     "0",
     0},
    {"throttle up",
     5,
     true,
     false,
     {0, 100, 0, 0},
     {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Up},
     "10",
     4},
    {"yoke starts at 0/0", 2, true, true, {-30, 30, -30, 30}, {}, "0/0", 0},
    {"yoke both axes",
     2,
     true,
     true,
     {-30, 30, -30, 30},
     {Qt::Key_Up, Qt::Key_Up, Qt::Key_Left},
     "4/-2",
     3},
    {"pedal starts at 0/0", 5, false, true, {0, 0, -30, 30}, {}, "0/0", 0},
    {"pedal right", 5, false, true, {0, 0, -30, 30}, {Qt::Key_Right}, "5/-5", 1},
    {"pedal right, left, left",
     5,
     false,
     true,
     {0, 0, -30, 30},
     {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left},
     "-5/5",
     3},
    {"pedal ignores up/down",
     5,
     false,
     true,
     {0, 0, -30, 30},
     {Qt::Key_Up, Qt::Key_Down},
     "0/0",
     0},
    {"neither axis acts like both",
     3,
     false,
     false,
     {-5, 5, -5, 5},
     {Qt::Key_Down, Qt::Key_Right},
     "-3/3",
     2},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ArrowCase.
void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << c.name;
}

class ArrowLabelKeys : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowLabelKeys, StepsTheEnabledAxes) {
  const ArrowCase& c = GetParam();
  ArrowLabel field(c.step, c.x_enabled, c.y_enabled, c.limits);
  QSignalSpy clicked(&field, &ArrowLabel::buttonClicked);
  for (Qt::Key key : c.keys) QTest::keyClick(&field, key);
  EXPECT_EQ(field.text(), c.text);
  EXPECT_EQ(clicked.count(), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(CommandFields, ArrowLabelKeys, ::testing::ValuesIn(ARROW_CASES),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "yoke
                           // starts at 0/0" becomes yoke_starts_at_0_0. Row names must still
                           // differ after this replacement, because duplicate names are rejected.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(ArrowLabel, ThrottleStopsAtItsCeiling) {
  ArrowLabel field(5, true, false, {0, 100, 0, 0});
  QSignalSpy clicked(&field, &ArrowLabel::buttonClicked);
  // Twenty steps of 5 land exactly on 100, so the next press is the first one the limit has to
  // stop.
  for (int i = 0; i < 20; ++i) QTest::keyClick(&field, Qt::Key_Up);
  EXPECT_EQ(field.text(), "100");
  QTest::keyClick(&field, Qt::Key_Up);
  EXPECT_EQ(field.text(), "100");
  EXPECT_EQ(clicked.count(), 21);  // the press at the limit is announced too
}

TEST(ArrowLabel, YokeStopsAtItsLimits) {
  ArrowLabel field(2, true, true, {-30, 30, -30, 30});
  // Fifteen steps of 2 reach 30; the last five presses on each axis must leave it there.
  for (int i = 0; i < 20; ++i) {
    QTest::keyClick(&field, Qt::Key_Down);
    QTest::keyClick(&field, Qt::Key_Right);
  }
  EXPECT_EQ(field.text(), "-30/30");
}

TEST(ArrowLabel, TypingPastingAndDeletingChangeNothing) {
  ArrowLabel field(5, true, false, {0, 100, 0, 0});
  QSignalSpy clicked(&field, &ArrowLabel::buttonClicked);
  QTest::keyClicks(&field, "42");
  QTest::keyClick(&field, Qt::Key_Backspace);
  QTest::keyClick(&field, Qt::Key_Delete);
  QApplication::clipboard()->setText("99");
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  // A commit string arrives without any key event, so blocking keys alone would not keep this text
  // out.
  QInputMethodEvent composed;
  composed.setCommitString("7");
  QApplication::sendEvent(&field, &composed);
  EXPECT_EQ(field.text(), "0");
  EXPECT_EQ(clicked.count(), 0);

  // The context menu offers no paste either.
  std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  for (QAction* action : menu->actions()) {
    // Qt gives its standard paste action this object name. A menu without the action passes as
    // well, since only an enabled one would allow a paste.
    if (action->objectName() == "edit-paste") {
      EXPECT_FALSE(action->isEnabled());
    }
  }
}

TEST(ArrowLabel, SetValueChangesTheValueButNotTheText) {
  ArrowLabel field(2, true, true, {-30, 30, -30, 30});
  QSignalSpy clicked(&field, &ArrowLabel::buttonClicked);
  field.setValue(10, 0);
  field.setValue(-6, 1);
  field.setValue(99, 2);  // no such axis
  EXPECT_EQ(field.text(), "0/0");
  EXPECT_EQ(clicked.count(), 0);
  // The key press steps from the values set above, 10 + 2 = 12, and rewrites the text, which
  // brings the untouched -6 into view too.
  QTest::keyClick(&field, Qt::Key_Up);
  EXPECT_EQ(field.text(), "12/-6");
}

// What typing each text into a form field leaves in it.
struct FormCase {
  QLineEdit* (InputScreen::*field)() const;
  const char* typed;
  const char* kept;
};

// Characters are judged one by one, and a refused one is dropped without ending the input: "12ab3"
// leaves "123", and "30001" stops at "3000" because the last digit would pass 30000. A lone "-"
// stays, so a field can hold text that is not yet a number.
TEST(InputScreen, FieldsKeepOnlyWhatTheirRangeAllows) {
  const FormCase cases[] = {
      {&InputScreen::get_lat_deg, "-90", "-90"},   {&InputScreen::get_lat_deg, "90", "90"},
      {&InputScreen::get_lat_deg, "99", "9"},      {&InputScreen::get_lat_deg, "-91", "-9"},
      {&InputScreen::get_lon_deg, "-180", "-180"}, {&InputScreen::get_lon_deg, "181", "18"},
      {&InputScreen::get_lat_min, "60", "60"},     {&InputScreen::get_lat_min, "61", "6"},
      {&InputScreen::get_lon_min, "-1", "1"},      {&InputScreen::get_lat_sec, "60", "60"},
      {&InputScreen::get_lon_sec, "75", "7"},      {&InputScreen::get_alt, "0", "0"},
      {&InputScreen::get_alt, "30000", "30000"},   {&InputScreen::get_alt, "30001", "3000"},
      {&InputScreen::get_alt, "1,000", "1000"},    {&InputScreen::get_alt, "12ab3", "123"},
      {&InputScreen::get_lat_deg, "-", "-"},
  };
  for (const FormCase& c : cases) {
    // A new form for each row keeps the text of one case out of the next.
    InputScreen form;
    QLineEdit* field = (form.*c.field)();
    QTest::keyClicks(field, c.typed);
    EXPECT_EQ(field->text(), c.kept)
        << "typed " << c.typed << " into " << field->objectName().toStdString();
  }
}

TEST(InputScreen, StartsEmptyWithItsSetButton) {
  InputScreen form;
  for (QLineEdit* field :
       {form.get_lat_deg(), form.get_lat_min(), form.get_lat_sec(), form.get_lon_deg(),
        form.get_lon_min(), form.get_lon_sec(), form.get_alt()}) {
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->width(), 80);
  }
  EXPECT_EQ(form.get_button()->text(), "SET");
  // The comparison is exact, down to the trailing space.
  EXPECT_EQ(form.get_button()->styleSheet(),
            "background-color: lightblue; color: blue; font-weight: bold; ");
}

}  // namespace

// Loading a connection's settings from its configuration file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ConfigFile.h"
#include "PortIo.h"
#include "TestSupport.h"

namespace {

// Given to the constructor, so that a test can tell a path loaded from the file from one left as
// it was.
constexpr char kPreset[] = "/dev/preset";

// The initial values are those Initialize sets, plus the preset path, which Initialize keeps. An
// empty initializer in a case therefore expects that the file changed nothing.
struct Settings {
  std::int64_t baudRate = 115200;
  std::int16_t dataBits = 8;
  std::int16_t stopBits = 1;
  std::int16_t parity = 0;
  std::int16_t flowControl = 0;
  bool echo = false;
  bool translateLF = false;
  bool translateEchoCR = false;
  std::string deviceName = kPreset;
};

Settings settingsOf(PortIo const& port) {
  // The order must follow the fields of Settings. Neighbours share a type, so two swapped getters
  // would still compile.
  return {port.getBaudRate(),   port.getDataBits(),       port.getStopBits(),
          port.getParity(),     port.getFlowControl(),    port.isEcho(),
          port.isTranslateLf(), port.isTranslateEchoCr(), port.getDeviceName()};
}

// Uses EXPECT throughout, so one run shows all the fields that differ.
void expectSettings(Settings const& actual, Settings const& expected) {
  EXPECT_EQ(actual.baudRate, expected.baudRate);
  EXPECT_EQ(actual.dataBits, expected.dataBits);
  EXPECT_EQ(actual.stopBits, expected.stopBits);
  EXPECT_EQ(actual.parity, expected.parity);
  EXPECT_EQ(actual.flowControl, expected.flowControl);
  EXPECT_EQ(actual.echo, expected.echo);
  EXPECT_EQ(actual.translateLF, expected.translateLF);
  EXPECT_EQ(actual.translateEchoCR, expected.translateEchoCR);
  EXPECT_EQ(actual.deviceName, expected.deviceName);
}

// Lets a case name just the fields that depart from the defaults.
template <typename Change>
Settings defaultsWith(Change change) {
  Settings settings;
  change(settings);
  return settings;
}

struct FileCase {
  char const* name;
  std::string content;
  Settings expected;
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// object's bytes.
void PrintTo(FileCase const& c, std::ostream* out) {
  *out << c.name;
}

// Longer than the 63 characters a device path can hold. It stands before the table because the
// table's initialization uses it.
std::string const kLongPath(100, 'p');

// A refused value shows as unchanged defaults. The rate 4294967346 is 2^32 + 50: cut to 32 bits it
// would become 50, the lowest accepted rate. In the case of a full line, "deviceName=" has 11
// characters and the path 52, making 63 before the line feed; the overlong line has 111, and the
// rate after it must still be read.
FileCase const kFileCases[] = {
    {"EmptyFileKeepsDefaults", "", {}},
    {"OtherKeysOnly", "speed=9600\nport=/dev/x\n", {}},
    {"EveryKeyInRange",
     "deviceName=/dev/ttyS3\nbaudRate=9600\ndataBits=7\nstopBits=2\nparity=2\n"
     "flowControl=1\necho=1\ntranslateLF=1\ntranslateEchoCR=1\n",
     {9600, 7, 2, 2, 1, true, true, true, "/dev/ttyS3"}},
    {"KeysInAnyOrder", "parity=1\ndeviceName=/dev/b\nbaudRate=50\n", defaultsWith([](Settings& s) {
       s.parity = 1;
       s.deviceName = "/dev/b";
       // 50 is the lower bound, so this case also shows that the bound itself is accepted.
       s.baudRate = 50;
     })},
    {"NonStandardRateInRangeIsStored", "baudRate=100000\n",
     defaultsWith([](Settings& s) { s.baudRate = 100000; })},
    {"RateRangeUpperBound", "baudRate=230400\n",
     defaultsWith([](Settings& s) { s.baudRate = 230400; })},
    {"RateBelowRange", "baudRate=49\n", {}},
    {"RateAboveRange", "baudRate=230401\n", {}},
    {"RateBeyondIntDoesNotWrapIntoRange", "baudRate=4294967346\n", {}},
    {"DataBitsFiveAndSixRefused", "dataBits=5\n", {}},
    {"DataBitsSixRefused", "dataBits=6\n", {}},
    {"StopBitsThreeRefused", "stopBits=3\n", {}},
    {"ParityAndFlowControlOutOfRange", "parity=3\nflowControl=-1\n", {}},
    {"FlagTwoRefused", "echo=2\ntranslateLF=-1\n", {}},
    {"StopBitsWithoutParityLine", "stopBits=2\n",
     defaultsWith([](Settings& s) { s.stopBits = 2; })},
    {"KeyEndsAtTheFirstEquals", "deviceName=/dev/serial/by-path/usb=1\n",
     defaultsWith([](Settings& s) { s.deviceName = "/dev/serial/by-path/usb=1"; })},
    {"SpacesAroundEqualsDoNotMatch", "baudRate = 9600\n", {}},
    {"KeysAreCaseSensitive", "BaudRate=9600\nDATABITS=7\n", {}},
    {"LastLineWithoutLineFeedIsIgnored", "stopBits=2\ndataBits=7",
     defaultsWith([](Settings& s) { s.stopBits = 2; })},
    {"FirstOfTwoLinesWins", "baudRate=9600\nbaudRate=19200\n",
     defaultsWith([](Settings& s) { s.baudRate = 9600; })},
    {"CarriageReturnsStayInTheValue", "deviceName=/dev/ttyS1\r\nbaudRate=4800\r\necho=1\r\n",
     defaultsWith([](Settings& s) {
       // A path is taken whole, carriage return included, while number parsing stops at that byte
       // and still yields 4800.
       s.deviceName = "/dev/ttyS1\r";
       s.baudRate = 4800;
       s.echo = true;
     })},
    {"NumberReadUpToFirstOtherByte", "baudRate=9600 baud\ndataBits= 7\nstopBits=+2\n",
     defaultsWith([](Settings& s) {
       // Parsing ends at the blank before "baud", skips the blank before 7 and accepts the plus
       // sign.
       s.baudRate = 9600;
       s.dataBits = 7;
       s.stopBits = 2;
     })},
    {"ValueWithoutDigitsReadsAsZero", "parity=none\necho=off\n", defaultsWith([](Settings& s) {
       // Texts without digits read as 0, which lies in the range of both keys and so is stored.
       // For dataBits a 0 would be refused.
       s.parity = 0;
       s.echo = false;
     })},
    {"EmptyValuesChangeNothing", "deviceName=\nbaudRate=\nparity=\n", {}},
    {"LinesWithoutEqualsAreSkipped", "\n# line settings\nbaudRate=1200\n",
     defaultsWith([](Settings& s) { s.baudRate = 1200; })},
    {"DevicePathOfFullLineLength", "deviceName=" + std::string(52, 'd') + "\n",
     defaultsWith([](Settings& s) { s.deviceName = std::string(52, 'd'); })},
    {"OverlongLineIsSkipped", "deviceName=" + kLongPath + "\nbaudRate=300\n",
     defaultsWith([](Settings& s) { s.baudRate = 300; })},
};

class ConfigurationFile : public testing::TestWithParam<FileCase> {};

TEST_P(ConfigurationFile, LoadsSettings) {
  ScratchDir dir;
  ConnectionName const name = dir.writeConfig("serial_EGI", GetParam().content);
  PortIo port{std::string(kPreset)};
  // Starts with an error code, so NO_ERROR can only come from Initialize.
  FACE::RETURN_CODE_TYPE rc = FACE::INVALID_CONFIG;
  port.Initialize(name.text, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  expectSettings(settingsOf(port), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigurationFile, testing::ValuesIn(kFileCases),
                         [](testing::TestParamInfo<FileCase> const& info) {
                           // GoogleTest needs these names to be unique and made of letters and
                           // digits.
                           return std::string(info.param.name);
                         });

TEST(Configuration, MissingFileReportsBothMessagesAndRestoresDefaults) {
  ScratchDir dir;
  PortIo port{std::string(kPreset)};
  FACE::RETURN_CODE_TYPE rc;
  // Loads values that differ from the defaults, so that the failed load below has something to
  // restore.
  port.Initialize(dir.writeConfig("serial_GPS", "baudRate=9600\ndataBits=7\necho=1\n").text, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  ASSERT_EQ(port.getBaudRate(), 9600);

  OutputCapture output;
  port.Initialize(dir.missing("serial_NONE").text, rc);
  output.finish();

  EXPECT_EQ(rc, FACE::ADDR_IN_USE);
  EXPECT_EQ(output.out(), "Opening Error: No such file or directory\n");
  EXPECT_EQ(output.err(), "PortIo failed to open section: config.cfg. return_code=4\n");
  // The path is still the preset one, because the first file did not name a device.
  expectSettings(settingsOf(port), Settings{});
}

// The rate and the parity of the first file must not survive the second, which mentions neither.
TEST(Configuration, InitializeTwiceStartsAgainFromDefaults) {
  ScratchDir dir;
  PortIo port{std::string(kPreset)};
  FACE::RETURN_CODE_TYPE rc;
  port.Initialize(dir.writeConfig("serial_A", "baudRate=9600\nparity=2\n").text, rc);
  port.Initialize(dir.writeConfig("serial_B", "stopBits=2\n").text, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  expectSettings(settingsOf(port), defaultsWith([](Settings& s) { s.stopBits = 2; }));
}

// The member has 64 bytes, one of them for the terminator.
TEST(Configuration, ConstructorKeepsFirst63CharactersOfDevicePath) {
  PortIo port{kLongPath};
  EXPECT_EQ(std::string(port.getDeviceName()), kLongPath.substr(0, 63));
}

TEST(Configuration, DefaultConstructorLeavesEmptyDevicePath) {
  PortIo port;
  EXPECT_STREQ(port.getDeviceName(), "");
}

TEST(ConfigFileReader, ReportsItsCodesAndNeverOverrunsTheValue) {
  ScratchDir dir;
  // Initialize normally appends the suffix; here the reader is used directly, so the test builds
  // the full path.
  std::string const path =
      std::string(dir.writeConfig("serial_X", "baudRate=9600\nk=0123456789\n").text) +
      "_config.cfg";
  ConfigFile reader;
  FACE::RETURN_CODE_TYPE rc;
  int file = -1;
  reader.Open(path, file, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);

  // The old text reveals whether a call wrote to the buffer.
  char value[8] = "keep";
  // The key has 8 characters against a capacity of 4. With the full 8 bytes, as used below, the
  // same key is accepted.
  reader.Read(file, "baudRate", value, 4, rc);
  EXPECT_EQ(rc, FACE::DATA_BUFFER_TOO_SMALL) << "key longer than the capacity";
  EXPECT_STREQ(value, "keep");
  reader.Read(file, "parity", value, sizeof value, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR) << "a missing key is no error";
  EXPECT_STREQ(value, "keep");
  reader.Read(file, "baudRate", value, sizeof value, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_STREQ(value, "9600");
  // Filled without a terminator, so the one found after the read must have been written by it. A
  // capacity of 4 leaves room for three characters, "012".
  char cut[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  reader.Read(file, "k", cut, 4, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_STREQ(cut, "012") << "cut to the capacity, NUL included";
  EXPECT_EQ(cut[4], 'x') << "untouched beyond the capacity";
  reader.Read(-1, "baudRate", value, sizeof value, rc);
  EXPECT_EQ(rc, FACE::ADDR_IN_USE);

  reader.Close(file, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  reader.Close(-1, rc);
  EXPECT_EQ(rc, FACE::ADDR_IN_USE);
}

}  // namespace

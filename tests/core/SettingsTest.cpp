/*
 * Tests how user settings are kept on disk, one layer at a time. The scrambler must undo itself
 * for every byte value and must not turn blanks into a repeating pattern. The fixed-width record
 * must hold each field at its offset over filler bytes, and the soundness check must refuse
 * control bytes. Each SettingsView option must read its own member alone. Saving, loading,
 * resetting and setting aside then go through the real file: a 256-byte head, a 3839-byte
 * scrambled record, and any bytes after it.
 */
#include "core/startup/SettingsRecord.h"
#include "core/startup/SettingsScrambler.h"
#include "core/startup/UsrSettings.h"

#include "FileSizeLimit.h"
#include "GoneWriter.h"
#include "TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The generator is seeded, so each call with the same seed gives the same bytes, and every byte is
// the top 8 bits of one 32-bit draw.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() >> 24);
    return bytes;
}

class Settings : public ::testing::Test {
  protected:
    // SetUp makes the folder that holds the settings file under the temporary program folder.
    // ProgramFolder keeps its trailing slash.
    void SetUp() override {
        fs::create_directories(folder.path() / "_KSF" / "KSystem");
        state.ProgramFolder = folder.withSlash();
    }

    std::string File() const { return modUsrSettings::SettingsFilePath(state); }
    std::string StoredRecord() const {
        // The record sits at offset 256 and is 3839 bytes long. It is unscrambled with the
        // argument 1, which pairs with the -2 used for scrambling in the scrambler tests.
        return SettingsScrambler().Unscramble(Contents(File()).substr(256, 3839), SettingsKey, 1);
    }
    // Loading into a fresh ProgramState keeps anything left in state out of the result, and it
    // also checks that the stored file was the source.
    UserSettings LoadedFresh() const {
        ProgramState fresh;
        fresh.ProgramFolder = state.ProgramFolder;
        EXPECT_EQ(modUsrSettings::LoadSettings(fresh).source, modUsrSettings::SettingsSource::Stored);
        return fresh.settings;
    }

    TempFolder folder;
    ProgramState state;
};

} // namespace

TEST(SettingsScramblerTest, ReversibleForEveryByteAndKeyed) {
    std::string data = RandomBytes(3839, 7);
    // The first 256 bytes are overwritten with every byte value in turn, so each value passes
    // through the scrambler at least once.
    for (int b = 0; b < 256; ++b)
        data[static_cast<std::size_t>(b)] = static_cast<char>(b);
    const SettingsScrambler scrambler;
    const std::string scrambled = scrambler.Scramble(data, SettingsKey, -2);
    EXPECT_EQ(scrambled.size(), data.size());
    EXPECT_NE(scrambled, data);
    EXPECT_EQ(scrambler.Unscramble(scrambled, SettingsKey, 1), data);
    // Another key gives other output from the same data, and unscrambling with the wrong key does
    // not give the data back.
    EXPECT_NE(scrambler.Scramble(data, "Rv7mQx2Lk8", -2), scrambled);
    EXPECT_NE(scrambler.Unscramble(scrambled, "Rv7mQx2Lk8", 1), data);

    // The key is 10 characters long, all of them printable non-blank ASCII.
    EXPECT_EQ(std::string(SettingsKey).size(), 10u);
    for (char c : std::string(SettingsKey))
        EXPECT_TRUE(c > ' ' && c < 127);
}

// For each shift from 1 to 1024 bytes, the test counts positions whose byte equals the byte that
// many places on. The count must stay under a twentieth of the length, which is 191 for 3839
// bytes.
TEST(SettingsScramblerTest, BlanksDoNotScrambleToARepeatingPattern) {
    const std::string scrambled = SettingsScrambler().Scramble(std::string(3839, ' '), SettingsKey, -2);
    for (std::size_t period = 1; period <= 1024; ++period) {
        std::size_t same = 0;
        for (std::size_t i = 0; i + period < scrambled.size(); ++i)
            same += scrambled[i] == scrambled[i + period];
        EXPECT_LT(same, scrambled.size() / 20) << "period " << period;
    }
}

// Offsets are zero-based. The password starts at 99 and is 64 wide, so 65 characters are cut to
// 64. The system path takes 924 to 1178, padded with blanks to 255. The 300-character DataRoot
// also reads back cut to 255. Bytes before 99 and from 1179 on stay filler.
TEST(SettingsRecordTest, FieldsOverFillerAndBack) {
    UserSettings s = DefaultSettings("/opt/k/");
    s.SettingsPassword = std::string(65, 'p');
    s.ShowSplash = "";    // leaves the filler
    s.ReadOnlyMode = " "; // a blank option stays a blank
    s.DataRoot = std::string(300, 'd');
    const std::string record = ComposeSettingsRecord(s, std::string(3839, '#'));
    ASSERT_EQ(record.size(), 3839u);
    EXPECT_EQ(record.substr(99, 64), std::string(64, 'p'));
    // Default option values are written at their own fixed offsets even where the settings leave
    // them unchanged.
    EXPECT_EQ(record[164], '0');
    // Offset 260 is the splash option, whose empty value leaves the filler byte in place.
    EXPECT_EQ(record[260], '#');
    EXPECT_EQ(record[483], 'Y');
    EXPECT_EQ(record.substr(924, 255), "/opt/k/" + std::string(248, ' '));
    EXPECT_EQ(record.substr(0, 99), std::string(99, '#'));
    EXPECT_EQ(record.substr(1179), std::string(3839 - 1179, '#'));

    const UserSettings back = ParseSettingsRecord(record);
    EXPECT_EQ(back.SettingsPassword, std::string(64, 'p'));
    // An empty option reads back as whatever filler byte lay at its offset.
    EXPECT_EQ(back.ShowSplash, "#");
    // A blank option reads back as a blank, whereas text fields are trimmed on load.
    EXPECT_EQ(back.ReadOnlyMode, " ");
    EXPECT_EQ(back.DataRoot, std::string(255, 'd'));
    EXPECT_EQ(back.SystemPathSetting, "/opt/k/");
}

TEST(SettingsRecordTest, OnlyRecordsWithoutControlBytesAreSound) {
    // Positions given to withField count from 1, hence the position - 1 in the replace.
    const auto withField = [](std::size_t position, const std::string& bytes) {
        std::string record = ComposeSettingsRecord(DefaultSettings("/opt/k/"), std::string(3839, '\0'));
        record.replace(position - 1, bytes.size(), bytes);
        return record;
    };
    // Bytes from 0x80 up are accepted in the password and in the path field starting at 625. Blank
    // and tilde are accepted at 405.
    EXPECT_TRUE(IsSoundSettingsRecord(withField(100, "p\xe9\xff ~"))) << "bytes from 0x80 up in a password";
    EXPECT_TRUE(IsSoundSettingsRecord(withField(625, "/home/caf\xc3\xa9/data")));
    EXPECT_TRUE(IsSoundSettingsRecord(withField(405, " ")));
    EXPECT_TRUE(IsSoundSettingsRecord(withField(405, "~")));
    // Control bytes below a blank and the 0x7f byte are refused wherever they fall. High bytes are
    // refused at 600 and 165, fields that accept no extended characters.
    EXPECT_FALSE(IsSoundSettingsRecord(withField(100, "p\x1f")));
    EXPECT_FALSE(IsSoundSettingsRecord(withField(1179, "\x7f")));
    EXPECT_FALSE(IsSoundSettingsRecord(withField(925, "\t")));
    EXPECT_FALSE(IsSoundSettingsRecord(withField(405, "\x7f")));
    EXPECT_FALSE(IsSoundSettingsRecord(withField(600, "\x80")));
    EXPECT_FALSE(IsSoundSettingsRecord(withField(165, "\xe9")));
    // A record one byte short is refused whatever it holds.
    EXPECT_FALSE(IsSoundSettingsRecord(withField(625, "x").substr(1)));
}

// Two options are on for any value except "0", and the rest are on only for "1". Each value is
// tried on one option at a time, and every other getter must still read off.
TEST(SettingsViewTest, EachOptionHasItsOneReading) {
    using Getter = bool (SettingsView::*)() const;
    struct Option {
        Getter getter;
        std::string UserSettings::*member;
        bool onUnlessZero; // otherwise on only for "1"
    };
    const Option options[] = {
        {&SettingsView::readOnly, &UserSettings::ReadOnlyMode, true},
        {&SettingsView::preservePassword, &UserSettings::PreservePassword, true},
        {&SettingsView::startFullScreen, &UserSettings::StartFullScreen, false},
        {&SettingsView::showStatusListAtStart, &UserSettings::ShowStatusListAtStart, false},
        {&SettingsView::calendarOpensAtToday, &UserSettings::CalendarOpensAtToday, false},
        {&SettingsView::clockInTimesList, &UserSettings::ClockInTimesList, false},
        {&SettingsView::disableSingleDelete, &UserSettings::DisableSingleDelete, false},
        {&SettingsView::disableMultiDelete, &UserSettings::DisableMultiDelete, false},
        {&SettingsView::enableVideoConfig, &UserSettings::EnableVideoConfig, false},
        {&SettingsView::disablePassPrinting, &UserSettings::DisablePassPrinting, false},
        {&SettingsView::showPassBarcode, &UserSettings::ShowPassBarcode, false},
        {&SettingsView::showPassLogo, &UserSettings::ShowPassLogo, false},
        {&SettingsView::allowExtPasswordChars, &UserSettings::AllowExtPasswordChars, false},
    };
    ProgramState state;
    for (const Option& option : options)
        state.settings.*option.member = "0";
    for (const Option& option : options) {
        for (const char* value : {"1", "0", " ", "", "Y"}) {
            state.settings.*option.member = value;
            const bool expected = option.onUnlessZero ? std::string(value) != "0" : std::string(value) == "1";
            for (const Option& other : options) {
                const bool got = (state.options().*other.getter)();
                EXPECT_EQ(got, &other == &option && expected) << "\"" << value << "\"";
            }
        }
        // The option is put back to "0", so it cannot switch on a getter when the next option is
        // tested.
        state.settings.*option.member = "0";
    }
}

// Reset overwrites the changed password with the defaults, and DataRoot becomes the data folder
// inside the program folder. The file it writes must load back as exactly those defaults.
TEST_F(Settings, ResetWritesAFileThatLoadsAsTheDefaults) {
    state.settings.SettingsPassword = "other";
    ASSERT_FALSE(modUsrSettings::ResetSettings(state));
    EXPECT_EQ(state.settings, DefaultSettings(state.ProgramFolder));
    EXPECT_EQ(state.settings.DataRoot, state.ProgramFolder + "Kestranedata");
    EXPECT_EQ(state.ScramblerKey, SettingsKey);
    EXPECT_EQ(LoadedFresh(), DefaultSettings(state.ProgramFolder));

    const std::string bytes = Contents(File());
    // The file is 4095 bytes: a 256-byte head of zero bytes followed by the 3839-byte record.
    ASSERT_EQ(bytes.size(), 4095u);
    EXPECT_EQ(bytes.substr(0, 256), std::string(256, '\0'));
}

// The password field is 64 wide. A longer password is cut on save, and surrounding blanks are kept
// on disk but trimmed on load.
TEST_F(Settings, TextsAreCutToWidthAndTrimmedOnLoad) {
    state.settings = DefaultSettings(state.ProgramFolder);
    state.settings.SettingsPassword = std::string(64, 'x');
    ASSERT_FALSE(modUsrSettings::SaveSettings(state));
    EXPECT_EQ(LoadedFresh().SettingsPassword, std::string(64, 'x'));

    state.settings.SettingsPassword = std::string(64, 'x') + "y";
    ASSERT_FALSE(modUsrSettings::SaveSettings(state));
    EXPECT_EQ(LoadedFresh().SettingsPassword, std::string(64, 'x'));

    state.settings.SettingsPassword = "  pass word ";
    state.settings.DataRoot = "     ";
    ASSERT_FALSE(modUsrSettings::SaveSettings(state));
    // The 12-character text is stored padded with blanks to the field width, so the next two bytes
    // are blanks.
    EXPECT_EQ(StoredRecord().substr(99, 14), "  pass word   ");
    const UserSettings loaded = LoadedFresh();
    EXPECT_EQ(loaded.SettingsPassword, "pass word");
    // A DataRoot of blanks only loads as empty.
    EXPECT_EQ(loaded.DataRoot, "");
}

TEST_F(Settings, FileShowsNothingInClearAndDiffersFromSaveToSave) {
    // A random filler library is put in place, so the unused record positions come from it.
    WriteBytes(modUsrSettings::FillerFilePath(state), RandomBytes(614400, 3));
    state.settings = DefaultSettings(state.ProgramFolder + "caf\xc3\xa9/");
    state.settings.SettingsPassword = "SecretWord\xe9";
    state.settings.ReadOnlyMode = "1";
    state.settings.PreservePassword = "0";
    ASSERT_FALSE(modUsrSettings::SaveSettings(state));
    const std::string first = Contents(File());
    ASSERT_FALSE(modUsrSettings::SaveSettings(state));
    const std::string second = Contents(File());

    // Two saves of the same settings give different files, but both load back to the same
    // settings.
    EXPECT_NE(first, second);
    EXPECT_EQ(LoadedFresh(), state.settings);
    for (const std::string& bytes : {first, second}) {
        EXPECT_EQ(bytes.size(), 4095u);
        // Neither file holds the password, the data folder name or the program folder in plain
        // form, not even the path with its extended-character name.
        EXPECT_EQ(bytes.find("SecretWord"), std::string::npos);
        EXPECT_EQ(bytes.find("Kestranedata"), std::string::npos);
        EXPECT_EQ(bytes.find(state.ProgramFolder), std::string::npos);
    }
}

TEST_F(Settings, UnusedPositionsHoldBytesOfTheFillerLibrary) {
    const std::string filler = RandomBytes(614400, 5);
    WriteBytes(modUsrSettings::FillerFilePath(state), filler);
    state.settings = DefaultSettings(state.ProgramFolder);
    ASSERT_FALSE(modUsrSettings::SaveSettings(state));
    const std::string record = StoredRecord();
    // The first 99 record bytes are found inside the filler library, at an offset from 1551 to
    // 599999.
    const std::size_t at = filler.find(record.substr(0, 99));
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(at, 1551u);
    EXPECT_LE(at, 599999u);
    // The bytes after the last field are the library bytes that follow on from that same offset,
    // so each record is one slice of the library with the fields written over it.
    EXPECT_EQ(record.substr(1179), filler.substr(at + 1179, 3839 - 1179));
}

// Saved through a link to a settings file kept in another folder, whose
// leftovers lie beside it there.
TEST_F(Settings, SaveKeepsBytesAroundTheRecordAndClearsItsLeftovers) {
    const TempFolder elsewhere;
    const fs::path system = elsewhere.path();
    // The settings file path becomes a link to kept.dat in another temporary folder, so every
    // write goes through the link.
    fs::create_symlink(system / "kept.dat", File());
    const std::string head = RandomBytes(256, 9);
    // A random head, a record-sized run, and four trailing bytes are written, so the test can
    // check that the save touches only the record.
    WriteBytes(File(), head + std::string(3839, 'r') + "tail");
    // The leftover carries the digits of a writer that is gone. The other names differ in file
    // name, hex case, digit count or leading dot, and must not be taken for leftovers.
    const std::string leftover = ".kept.dat." + DigitsOfAGoneWriter() + ".tmp";
    const std::vector<std::string> others{".KACustom.ini.0123456789abcdef.tmp", ".kept.dat.0123456789ABCDEF.tmp",
                                          ".kept.dat.0123.tmp", "kept.dat.0123456789abcdef.tmp"};
    for (const std::string& name : others)
        WriteBytes((system / name).string(), "other");
    WriteBytes((system / leftover).string(), "half");

    state.settings = DefaultSettings(state.ProgramFolder);
    ASSERT_FALSE(modUsrSettings::SaveSettings(state));
    const std::string bytes = Contents(File());
    // 4099 is the 256-byte head, the 3839-byte record and the 4 trailing bytes, so the file keeps
    // its length and its bytes around the record.
    ASSERT_EQ(bytes.size(), 4099u);
    EXPECT_EQ(bytes.substr(0, 256), head);
    EXPECT_EQ(bytes.substr(4095), "tail");
    EXPECT_EQ(LoadedFresh(), state.settings);
    // The save writes through the link and leaves it a link.
    EXPECT_TRUE(fs::is_symlink(File()));

    // The leftover is cleared in the link target's folder, where the temporaries of kept.dat lie.
    EXPECT_FALSE(fs::exists(system / leftover));
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(system / name)) << name;
}

TEST_F(Settings, FilesWithoutUsableSettingsLoadWithoutDataFolder) {
    using modUsrSettings::SettingsSource;
    state.settings = DefaultSettings(state.ProgramFolder);
    // A missing file loads as Missing with error 53, clears DataRoot, and does not create a file.
    const auto loaded = modUsrSettings::LoadSettings(state);
    EXPECT_EQ(loaded.source, SettingsSource::Missing);
    EXPECT_EQ(loaded.error.number, 53);
    EXPECT_EQ(state.settings.DataRoot, "");
    EXPECT_FALSE(fs::exists(File()));

    // An empty file also counts as missing rather than unusable.
    WriteBytes(File(), "");
    EXPECT_EQ(modUsrSettings::LoadSettings(state).source, SettingsSource::Missing);

    // A file one byte short and a random full-size file both load as Unusable.
    for (const std::string& bytes : {std::string(4094, 'x'), RandomBytes(4095, 11)}) {
        state.settings = DefaultSettings(state.ProgramFolder);
        WriteBytes(File(), bytes);
        EXPECT_EQ(modUsrSettings::LoadSettings(state).source, SettingsSource::Unusable);
        // DataRoot is cleared and the password falls back to its default, the same value a default
        // save loads back.
        EXPECT_EQ(state.settings.DataRoot, "");
        EXPECT_EQ(state.settings.SettingsPassword, "KJW");

        // Setting the file aside removes it and keeps its bytes unchanged under the set-aside
        // path.
        EXPECT_FALSE(modUsrSettings::KeepUnusableFileAside(state));
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(Contents(modUsrSettings::SetAsideFilePath(state)), bytes);
    }
}

TEST_F(Settings, FailedSaveReportsAndKeepsTheOldFile) {
    state.settings = DefaultSettings(state.ProgramFolder);
    ASSERT_FALSE(modUsrSettings::SaveSettings(state));
    const std::string old = Contents(File());

    state.settings.SettingsPassword = "changed";
    {
        // While limit is in scope, the save reports an error, and the file written earlier is left
        // as it was.
        FileSizeLimit limit(1000);
        EXPECT_TRUE(modUsrSettings::SaveSettings(state));
    }
    EXPECT_EQ(Contents(File()), old);
    // The failed save changed nothing on disk, so the stored password is still the default.
    EXPECT_EQ(LoadedFresh().SettingsPassword, "KJW");
    // A settings file marked read-only stays as it was.
    fs::permissions(File(), fs::perms::owner_read);
    // With only owner read left on the file, the save reports error 70 and the file is unchanged.
    EXPECT_EQ(modUsrSettings::SaveSettings(state).number, 70);
    fs::permissions(File(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(Contents(File()), old);

    // A program folder whose _KSF is a plain file.
    TempFolder other;
    // _KSF is a plain file here, so the settings folder cannot be made, and the reset reports
    // error 76.
    std::ofstream(other.path() / "_KSF") << "not a folder";
    ProgramState elsewhere;
    elsewhere.ProgramFolder = other.withSlash();
    EXPECT_EQ(modUsrSettings::ResetSettings(elsewhere).number, 76);
}

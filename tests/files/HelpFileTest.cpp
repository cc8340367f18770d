// The help file beside the program, handed to an application only when it exists.
#include "core/HelpFile.h"
#include "support/TestEnv.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Paths passed to recordLaunch, in call order. The tests in this program share it, so a test
// clears it before counting.
std::vector<wxString> launched;
// Takes the launcher's place in openHelpFile. It reports success, so a false result there means
// that no launch was tried.
bool recordLaunch(const wxString& path) {
    launched.push_back(path);
    return true;
}

TEST(HelpFile, LiesInTheFolderDocBesideTheProgram) {
    struct Case {
        const char* program;
        const char* help;
    } cases[] = {
        {"/opt/qyx/bin/Qyxadmin", "/opt/qyx/bin/Doc/Qyx_help.chm"},
        {"/opt/qyx/bin/Qyxuser", "/opt/qyx/bin/Doc/Qyx_help.chm"},
        {"/a b/c/Qyxadmin", "/a b/c/Doc/Qyx_help.chm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpFilePath(c.program), c.help) << c.program;
}

TEST(HelpFile, OpensOnlyAFileThatExists) {
    const std::string dir = testenv::makeTempDir("help");
    const wxString help = helpFilePath(dir + "/Qyxadmin");
    launched.clear();
    EXPECT_FALSE(openHelpFile(help, recordLaunch));
    EXPECT_TRUE(launched.empty());

    // Makes Doc as well as the folder named like the help file.
    std::filesystem::create_directories(dir + "/Doc/Qyx_help.chm");
    EXPECT_FALSE(openHelpFile(help, recordLaunch)); // a folder of that name is no help file
    EXPECT_TRUE(launched.empty());
    // Removes only the inner folder. Doc must stay, because ofstream creates no folders.
    std::filesystem::remove(dir + "/Doc/Qyx_help.chm");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // next call.
    std::ofstream(dir + "/Doc/Qyx_help.chm") << "help";
    EXPECT_TRUE(openHelpFile(help, recordLaunch));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], dir + "/Doc/Qyx_help.chm");
    testenv::removeTree(dir);
}

} // namespace

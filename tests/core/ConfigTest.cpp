// The shared configuration file under a test HOME.
#include "core/Config.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filename.h>

namespace {

TEST(Config, CreatedInTheSharedFolderAndReadBack) {
    testenv::ScopedConfigHome home;
    initConfig();
    EXPECT_TRUE(wxFileName::DirExists(home.configFolder()));
    EXPECT_EQ(configFilePath(), wxString(home.configFolder() + "/Qyx.cfg"));
    EXPECT_EQ(lastComPort(), 0); // nothing stored on a first start
    long index = -5;
    EXPECT_FALSE(readLastComPort(&index));
    EXPECT_TRUE(writeLastComPort(3));
    releaseConfig(); // as the main windows' destructors do
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    ASSERT_TRUE(wxFileName::FileExists(home.configFolder() + "/Qyx.cfg"));

    // The other program, started later, preselects the same port.
    initConfig();
    EXPECT_TRUE(readLastComPort(&index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(lastComPort(), 3);
    releaseConfig();
}

} // namespace

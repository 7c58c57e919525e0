// The user's folders: XDG variables when absolute, else their place under HOME; made
// for the user only when asked for writing, never for reading; nothing when there is no
// usable base.
#include "platform/system/file_paths.h"
#include "platform/system/user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

using plat::UserFolder;

// Sets variables for one test and puts the old values back.
class Environment {
public:
    void set(const char* name, const char* value)
    {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/user_folders_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::string root;
};

TEST_F(UserFoldersTest, EachKindFindsItsBase)
{
    const std::string home = root + "/home";
    const struct Case {
        const char* name;
        UserFolder kind;
        const char* variable;
        std::optional<std::string> value;
        std::string expected; // native path
    } cases[] = {
        { "config from its variable", UserFolder::Config, "XDG_CONFIG_HOME", root + "/cfg",
            root + "/cfg/quorlin-radio" },
        { "config under home", UserFolder::Config, "XDG_CONFIG_HOME", std::nullopt,
            home + "/.config/quorlin-radio" },
        { "a relative value is ignored", UserFolder::Config, "XDG_CONFIG_HOME", std::string("relative/cfg"),
            home + "/.config/quorlin-radio" },
        { "an empty value is ignored", UserFolder::Cache, "XDG_CACHE_HOME", std::string(""),
            home + "/.cache/quorlin-radio" },
        { "cache from its variable, trailing slash", UserFolder::Cache, "XDG_CACHE_HOME", root + "/cache/",
            root + "/cache/quorlin-radio" },
        { "data under home", UserFolder::Data, "XDG_DATA_HOME", std::nullopt,
            home + "/.local/share/quorlin-radio" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Environment environment;
        environment.set("HOME", home.c_str());
        environment.set(c.variable, c.value ? c.value->c_str() : nullptr);
        EXPECT_EQ(plat::nativePath(plat::userFolder(c.kind)), c.expected);
        EXPECT_FALSE(std::filesystem::exists(c.expected)) << "reading makes nothing";
        EXPECT_EQ(plat::nativePath(plat::madeUserFolder(c.kind)), c.expected);
        struct stat info { };
        ASSERT_EQ(stat(c.expected.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        std::filesystem::remove_all(c.expected);
    }
}

TEST_F(UserFoldersTest, NoUsableBaseGivesNothing)
{
    Environment environment;
    environment.set("HOME", nullptr);
    environment.set("XDG_DATA_HOME", "not/absolute");
    EXPECT_EQ(plat::userFolder(UserFolder::Data), "");
    EXPECT_EQ(plat::madeUserFolder(UserFolder::Data), "");

    // A file where the folder should be.
    environment.set("XDG_DATA_HOME", root.c_str());
    std::FILE* blocker = std::fopen((root + "/quorlin-radio").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    EXPECT_EQ(plat::madeUserFolder(UserFolder::Data), "");
}

} // namespace

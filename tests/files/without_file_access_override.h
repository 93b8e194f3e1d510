#pragma once

// Permission cases mean nothing to root, which may read and write any file. Where this process
// has that power, the test runs once more in a child process that has dropped it
// (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH), and the child's result counts.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace zepo::test {

inline constexpr const char* kChildWithoutOverride = "ZEPO_TEST_WITHOUT_FILE_ACCESS_OVERRIDE";

inline bool capabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

inline bool hasFileAccessOverride() {
    __user_cap_data_struct data[2]{};
    if (!capabilities(data)) return false;
    const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    return (data[0].effective & mask) != 0;
}

/// Drops both capabilities of this thread for good.
inline bool dropFileAccessOverride() {
    __user_cap_data_struct data[2]{};
    if (!capabilities(data)) return false;
    const unsigned mask = ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    data[0].effective &= mask;
    data[0].permitted &= mask;
    data[0].inheritable &= mask;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0 && !hasFileAccessOverride();
}

/// Call first in a test body: true when the test has been run in the child instead (the
/// body then returns at once); false when the body is to run here, without the override.
inline bool ranInChildWithoutFileAccessOverride() {
    if (std::getenv(kChildWithoutOverride)) {
        EXPECT_TRUE(dropFileAccessOverride()) << "could not drop the file access override";
        return false;
    }
    if (!hasFileAccessOverride()) return false;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(kChildWithoutOverride) + "=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filterArg = filter;
    char* argv[] = {self.data(), filterArg.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        ADD_FAILURE() << "could not start the child";
        return true;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test failed in the child without the file access override";
    return true;
}

}  // namespace zepo::test

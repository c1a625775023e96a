// Test helpers for code that touches save files: a fresh persistent data folder per test, a real
// write failure through the process's file-size limit, and file permissions that hold for root.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/DataPaths.h"
#include "engine/base/File.h"

#if __has_include(<linux/capability.h>)
#include <linux/capability.h>
#endif

namespace framework::testing {

// Points the persistent data folder at an empty folder named after the running test.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("QUILLORY_DATA_DIR");
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::path(root != nullptr ? root : std::filesystem::temp_directory_path().string()) /
            (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::DataPaths::SetPersistentDataPath(folder_.string());
    }
    void TearDown() override { engine::DataPaths::SetPersistentDataPath(""); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::uint8_t> FileBytes(const std::string& name) const {
        return engine::File::ReadAllBytes(PathOf(name));
    }

    std::filesystem::path folder_;
};

// While alive, no file of this process may grow past `bytes`: writes beyond it fail as on a full
// disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

// While alive, the calling thread is held to file permissions even when it runs as root (the
// override capabilities leave its effective set), so a read-only file really is read-only. The
// browser build's file system has no capabilities: it always applies permissions.
#if !__has_include(<linux/capability.h>)
class FilePermissionsApply {
public:
    FilePermissionsApply() {}
    ~FilePermissionsApply() {}
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;
};
#else
class FilePermissionsApply {
public:
    FilePermissionsApply() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        }
        changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~FilePermissionsApply() {
        if (changed_) {
            ::syscall(SYS_capset, &header_, saved_);
        }
    }
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

#endif

}  // namespace framework::testing

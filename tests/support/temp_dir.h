#pragma once
// A fresh directory under the system's temporary folder for one test, removed with everything in it when the
// object goes out of scope; and ReadFile, the whole text of a file the test made or expects.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace test_support {

// The whole content of `file`; empty when it can not be read.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "parkour_test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes `content` to a file below the directory, creating its folders.
    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories((m_path / relative).parent_path());
        std::ofstream(m_path / relative, std::ios::binary) << content;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace test_support

#pragma once
// A fresh folder per test, removed afterwards, with helpers for the files
// in it; and (run_program.h) a way to run a program in it and capture
// what it prints.

#if !defined(_WIN32)
#include <stdlib.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "run_program.h"

namespace zor::testing {

// What the system lets these tests make. Windows gives symbolic links only
// to privileged users (wine to none), and its names ignore case, so two
// names that differ in case alone are one file there.
#if defined(_WIN32)
inline constexpr bool can_make_symbolic_links = false;
inline constexpr bool names_differ_in_case = false;
#else
inline constexpr bool can_make_symbolic_links = true;
inline constexpr bool names_differ_in_case = true;
#endif

// A whole file; a file that cannot be read reads as no bytes, so a test
// can compare a file it expects to be gone.
inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// A file of that size that takes no disk and no time to make: one hole.
inline void make_sparse(const std::filesystem::path& path, std::int64_t size) {
    if (!std::ofstream(path, std::ios::binary | std::ios::trunc))
        throw std::runtime_error("cannot create " + path.string());
    std::error_code error;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size), error);
    if (error) throw std::runtime_error("cannot size " + path.string());
}

class temp_folder {
public:
    // The prefix names the folder, so one a test left behind says whose it is.
    explicit temp_folder(std::string_view prefix = "zoredit") {
        const std::filesystem::path start =
            std::filesystem::temp_directory_path() / (std::string(prefix) + "-");
#if defined(_WIN32)
        // Windows has no mkdtemp: a random name, tried until one is free.
        static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::mt19937_64 random(std::random_device{}());
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            std::string name = start.string();
            for (int i = 0; i < 6; ++i) name += letters[random() % (sizeof letters - 1)];
            // The tests' own paths use '/', which Windows takes as well.
            std::replace(name.begin(), name.end(), '\\', '/');
            if (std::filesystem::create_directory(name)) path_ = name;
        }
        if (path_.empty()) throw std::runtime_error("no free temporary folder name");
#else
        std::string pattern = start.string() + "XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
#endif
    }
    ~temp_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        write_bytes(*this / name, bytes);
    }
    void write_text(const std::string& name, const std::string& text) const {
        write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::vector<std::uint8_t> read(const std::string& name) const {
        if (!std::ifstream(*this / name, std::ios::binary))
            throw std::runtime_error("cannot read " + name);
        return read_bytes(*this / name);
    }
    std::string read_text(const std::string& name) const {
        const auto bytes = read(name);
        return {bytes.begin(), bytes.end()};
    }
    bool exists(const std::string& name) const {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(*this / name, ignored));
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

// Makes a folder the current one for the life of the object.
class current_folder {
public:
    explicit current_folder(const std::string& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~current_folder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    current_folder(const current_folder&) = delete;
    current_folder& operator=(const current_folder&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace zor::testing

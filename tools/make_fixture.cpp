// Writes a synthetic game folder: ZOR.EXE with a rules region and a saved
// game, for the demo and for tests that run the real program.

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "fixture/fixture.h"

namespace {

constexpr const char* usage =
    "usage: make_fixture DIR [--offset N] [--seed N] [--edge] [--out-of-range] [--exe-name "
    "NAME]\n"
    "       [--save-name NAME]\n"
    "  writes DIR/ZOR.EXE (rules region at offset N, default 148707) and DIR/ZORIL0.SVE\n";

// Accepts the text only if the number fills all of it: "12x" stops at the x and gives nullopt, as
// does a value too large for T. from_chars takes no leading space or plus sign.
template <typename T>
std::optional<T> parse_number(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also sees an error that shows up only then. A
    // failed open is caught there too, since the stream keeps its failed state.
    out.close();
    if (!out) {
        std::cerr << "make_fixture: cannot write " << path.string() << ": " << std::strerror(errno)
                  << '\n';
        return false;
    }
    return true;
}

// Returns the exit status 1, so main can report a problem and stop in one statement.
int fail(const std::string& message) {
    std::cerr << "make_fixture: " << message << '\n' << usage;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    zor::fixture::fixture_options options;
    std::string dir, exe_name = "ZOR.EXE", save_name = "ZORIL0.SVE";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool has_value = i + 1 < argc;
        if (arg == "--edge") {
            options.edge_values = true;
        } else if (arg == "--out-of-range") {
            options.out_of_range_values = true;
        } else if (arg == "--offset" || arg == "--seed" || arg == "--exe-name" ||
                   arg == "--save-name") {
            if (!has_value) return fail(std::string(arg) + " needs a value");
            // Takes the next argument whatever it looks like and moves i past it: "--seed --edge"
            // ends as a bad seed, not as two options.
            std::string_view value = argv[++i];
            if (arg == "--offset") {
                auto offset = parse_number<std::int32_t>(value);
                // The offset type is signed, so "-5" parses and has to be turned away here; for
                // the unsigned seed, parse_number already rejects it.
                if (!offset || *offset < 0) return fail("bad offset: " + std::string(value));
                options.rules_offset = *offset;
            } else if (arg == "--seed") {
                auto seed = parse_number<std::uint32_t>(value);
                if (!seed) return fail("bad seed: " + std::string(value));
                options.seed = *seed;
            } else if (value.empty()) {
                return fail(std::string(arg) + " needs a non-empty name");
            } else {
                (arg == "--exe-name" ? exe_name : save_name) = std::string(value);
            }
        } else if (arg.starts_with("--") || !dir.empty()) {
            // Reached by an unknown option and also by a second plain argument, since the first
            // one became DIR.
            return fail("unexpected argument: " + std::string(arg));
        } else {
            dir = std::string(arg);
        }
    }
    if (dir.empty()) return fail("missing DIR");

    std::error_code error;
    // Makes missing parent folders too, and a folder that already exists is no error.
    std::filesystem::create_directories(dir, error);
    if (error) return fail("cannot create " + dir + ": " + error.message());
    const std::filesystem::path folder(dir);
    if (!write_file(folder / exe_name, zor::fixture::build_game_exe(options))) return 1;
    // If this write fails, the game program written just before stays in the folder.
    if (!write_file(folder / save_name, zor::fixture::build_saved_game(options))) return 1;
    return 0;
}

// BuildId and ContentFingerprint.
#include "platform/replay/build_identity.hpp"

#ifndef __EMSCRIPTEN__
#include <elf.h>
#include <link.h>
#endif

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace driftwood::platform::replay {

namespace {

// Produces two identity strings: one for the running program, joining its version with an id read
// from the loaded image (a fixed word on the web), and one for a directory tree, a 64-bit hash of
// its files' relative paths and bytes. Raw bytes from either route become lowercase hex here. No
// state is kept between calls.
std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(Digits[bytes[i] >> 4]);
        text.push_back(Digits[bytes[i] & 0xf]);
    }
    return text;
}

#ifndef __EMSCRIPTEN__
// The GNU build-id note of the executable itself (the first object the loader lists).
int FindBuildIdNote(dl_phdr_info* info, std::size_t, void* out) {
    auto& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        // The segment is read from memory, so the load address is added to its virtual address.
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        const unsigned char* end = at + header.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const unsigned char* name = at + sizeof(ElfW(Nhdr));
            // Name and descriptor are padded to four bytes: a size of 5 advances 8, a size of 4
            // advances 4.
            const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::equal(name, name + 4, reinterpret_cast<const unsigned char*>("GNU")) &&
                desc + note->n_descsz <= end) {
                id = Hex(desc, note->n_descsz);
                return 1;
            }
            at = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    // A nonzero return ends dl_iterate_phdr, so a shared library's id is not taken instead.
    return 1;  // only the executable counts
}
#endif

}  // namespace

std::string BuildId() {
    std::string id;
#ifdef __EMSCRIPTEN__
    id = "web";
#else
    dl_iterate_phdr(&FindBuildIdNote, &id);
    if (id.empty()) id = "unidentified";
#endif
    return std::string(DRIFTWOOD_VERSION) + " " + id;
}

std::string ContentFingerprint(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(directory, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(std::filesystem::relative(it->path(), directory, ec));
    // Directory iteration order is unspecified, and the hash depends on order.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&](const std::string& bytes) {
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
        // Closes each string, so "ab" then "c" feeds different bytes than "a" then "bc".
        hash = (hash ^ 0xffu) * 1099511628211ull;
    };
    for (const auto& file : files) {
        std::ifstream in(directory / file, std::ios::binary);
        add(file.generic_string());
        add(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    unsigned char bytes[8];
    // Highest byte first (shifts 56 down to 0), so the 16 digits don't depend on the machine's
    // byte order.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(hash >> (56 - 8 * i));
    return Hex(bytes, 8);
}

}  // namespace driftwood::platform::replay

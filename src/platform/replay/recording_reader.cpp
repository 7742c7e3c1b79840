// ReadRecording.
#include "platform/replay/recording_reader.hpp"

#ifdef DRIFTWOOD_HAS_ZLIB
#include <zlib.h>
#endif

#include <fstream>
#include <iterator>

#include "platform/replay/byte_stream.hpp"
#include "platform/replay/recording_file.hpp"

namespace driftwood::platform::replay {

namespace {

// One deflate stream fed chunk by chunk; stored chunks pass as they are.
class Inflater {
  public:
    // `_open` turns true only when inflateInit succeeds, and the destructor calls inflateEnd only
    // then. Without zlib it stays false, so usable() rejects a deflate recording before anything
    // is fed.
    explicit Inflater(Packing packing) : _packing(packing) {
#ifdef DRIFTWOOD_HAS_ZLIB
        if (_packing == Packing::Deflate) _open = inflateInit(&_z) == Z_OK;
#endif
    }
    ~Inflater() {
#ifdef DRIFTWOOD_HAS_ZLIB
        if (_open) inflateEnd(&_z);
#endif
    }
    // The z_stream owns zlib's internal state, and a copy would end that state twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool usable() const {
        return _packing == Packing::Stored || _open;
    }
    bool ended() const {
        return _ended;
    }

    // Appends the chunk's bytes to `out`; false when they do not inflate.
    bool Feed(std::string_view chunk, std::string& out) {
        // Stored chunks never set `_ended`: such a recording has no end mark and simply runs to
        // the end of the file.
        if (_packing == Packing::Stored) {
            out.append(chunk);
            return true;
        }
#ifdef DRIFTWOOD_HAS_ZLIB
        if (_ended) return false;  // nothing may follow the stream's end
        _z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
        _z.avail_in = static_cast<uInt>(chunk.size());
        char buffer[16384];
        // Each pass yields at most 16384 bytes. A chunk that inflates to 40000 takes three passes
        // (16384, 16384, 7232), and the room left in the last one shows that nothing is waiting.
        // If the output fills the buffer exactly, one more pass is made and Z_BUF_ERROR ends the
        // loop.
        for (;;) {
            _z.next_out = reinterpret_cast<Bytef*>(buffer);
            _z.avail_out = sizeof buffer;
            const int result = inflate(&_z, Z_SYNC_FLUSH);
            out.append(buffer, sizeof buffer - _z.avail_out);
            if (result == Z_STREAM_END) {
                _ended = true;
                // Input left over after the stream's end makes the chunk count as damaged.
                return _z.avail_in == 0;
            }
            if (result == Z_BUF_ERROR) break;  // no progress possible: all of the chunk is in
            if (result != Z_OK) return false;
            if (_z.avail_in == 0 && _z.avail_out != 0) break;
        }
        return true;
#else
        (void)chunk;
        (void)out;
        return false;
#endif
    }

  private:
    Packing _packing;
    bool _open = false;
    bool _ended = false;
#ifdef DRIFTWOOD_HAS_ZLIB
    z_stream _z{};
#endif
};

}  // namespace

// A refusal means nothing can be used; damage means the header and the stream up to that point
// still can. A file that stops exactly between two chunks sets neither, even when the deflate
// stream was not finished.
RecordingFile ReadRecordingBytes(const std::string& bytes) {
    RecordingFile file;
    // The magic's 8 bytes, then one for the version and one for the packing, so the first chunk
    // starts at byte 10.
    const std::size_t start = FileMagic.size() + 2;
    if (bytes.size() < start || std::string_view(bytes).substr(0, FileMagic.size()) != FileMagic) {
        file.refusal = "not a driftwood recording";
        return file;
    }
    const auto version = static_cast<std::uint8_t>(bytes[FileMagic.size()]);
    const auto packing = static_cast<Packing>(bytes[FileMagic.size() + 1]);
    if (version != FileVersion || (packing != Packing::Stored && packing != Packing::Deflate)) {
        file.refusal = "a recording of another format (version " + std::to_string(version) + ")";
        return file;
    }
    Inflater inflater(packing);
    if (!inflater.usable()) {
        file.refusal = "a compressed recording, which this build cannot read (it has no zlib)";
        return file;
    }
    ByteReader reader(bytes);
    reader.Seek(start);
    bool first = true;
    while (!reader.AtEnd()) {
        const std::size_t at = reader.offset();
        std::uint32_t size = 0, crc = 0;
        // The size comes from the file, so it is compared with the bytes that remain before substr
        // and Seek rely on it. `at` was taken before the two numbers, so the message names the
        // start of the whole chunk.
        if (!reader.Fixed32(size) || !reader.Fixed32(crc) || size > bytes.size() - reader.offset()) {
            file.damage = "cut short at byte " + std::to_string(at);
            break;
        }
        const std::string_view chunk = std::string_view(bytes).substr(reader.offset(), size);
        reader.Seek(reader.offset() + size);
        std::string decoded;
        // The check runs before Feed so that altered bytes do not reach the inflater. Its state
        // carries over from chunk to chunk, so nothing after a bad chunk could be decoded and
        // reading stops. Whatever that chunk had already yielded is dropped with `decoded`.
        if (Crc32(chunk) != crc || !inflater.Feed(chunk, decoded)) {
            file.damage = "damaged at byte " + std::to_string(at);
            break;
        }
        // The first chunk is the header by position alone; the writer flushes it separately to
        // keep this true.
        if (first) {
            file.header = std::move(decoded);
            first = false;
        } else {
            file.stream += decoded;
        }
        // Bytes after the stream's end are reported as damage, but the stream read so far is kept
        // whole.
        if (inflater.ended()) {
            if (!reader.AtEnd()) file.damage = "damaged at byte " + std::to_string(reader.offset());
            break;
        }
    }
    // No chunk was accepted, so there is nothing to play. The damage is folded into the refusal: a
    // file of only the 10 starting bytes has a "missing" header, a bad first chunk a "damaged"
    // one.
    if (first) {
        file.refusal = "a recording whose header is " + std::string(file.damage ? "damaged" : "missing");
        file.damage.reset();
    }
    return file;
}

RecordingFile ReadRecording(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        RecordingFile file;
        file.refusal = "cannot read " + path.string();
        return file;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadRecordingBytes(bytes);
}

}  // namespace driftwood::platform::replay

// RecordingWriter.
#include "platform/replay/recording_writer.hpp"

#ifdef DRIFTWOOD_HAS_ZLIB
#include <zlib.h>
#endif

#include <cerrno>
#include <cstring>

#include "platform/log/log.hpp"
#include "platform/replay/byte_stream.hpp"
#include "platform/replay/recording_file.hpp"

namespace driftwood::platform::replay {

#ifdef DRIFTWOOD_HAS_ZLIB
// `open` is set only after deflateInit succeeds, so the destructor never ends a stream that was
// not started.
struct RecordingWriter::Deflater {
    z_stream stream{};
    bool open = false;
    ~Deflater() {
        if (open) deflateEnd(&stream);
    }
};
#else
// Without zlib (the browser build) chunks are stored as they are.
struct RecordingWriter::Deflater {};
#endif

// Each early return destroys `writer`, whose destructor closes the file if it was opened. A file
// that was already created stays on disk.
std::unique_ptr<RecordingWriter> RecordingWriter::Create(const std::filesystem::path& path,
                                                         std::string_view header, std::string* error) {
    std::unique_ptr<RecordingWriter> writer(new RecordingWriter());
    writer->_path = path;
    // The error code is not read: if the directory cannot be made, fopen fails next and gives the
    // reason.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    writer->_file = std::fopen(path.c_str(), "wb");
    if (!writer->_file) {
        if (error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    writer->_deflate = std::make_unique<Deflater>();
    // The packing byte and Compress must agree. If deflateInit fails, `open` stays false, Compress
    // passes bytes through and the file says Stored.
    Packing packing = Packing::Stored;
#ifdef DRIFTWOOD_HAS_ZLIB
    z_stream& z = writer->_deflate->stream;
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) == Z_OK) {
        writer->_deflate->open = true;
        packing = Packing::Deflate;
    }
#endif
    std::string start(FileMagic);
    start.push_back(static_cast<char>(FileVersion));
    start.push_back(static_cast<char>(packing));
    if (std::fwrite(start.data(), 1, start.size(), writer->_file) != start.size()) {
        if (error) *error = "cannot write " + path.string();
        return nullptr;
    }
    writer->_fileSize = start.size();
    // The header is flushed before any record can be appended, which gives it a chunk of its own;
    // the reader takes the first chunk as the header.
    writer->Append(header);
    writer->Flush();
    if (writer->_failed) {
        if (error) *error = "cannot write " + path.string();
        return nullptr;
    }
    return writer;
}

RecordingWriter::~RecordingWriter() {
    Close();
}

void RecordingWriter::Append(std::string_view records) {
    if (_file) _pending.append(records);
}

// Moves everything in `_pending` into `_out`, replacing what `_out` held, so the caller must write
// `_out` before the next call.
void RecordingWriter::Compress(bool finish) {
    _out.clear();
#ifdef DRIFTWOOD_HAS_ZLIB
    if (_deflate && _deflate->open) {
        z_stream& z = _deflate->stream;
        z.next_in = reinterpret_cast<Bytef*>(_pending.data());
        z.avail_in = static_cast<uInt>(_pending.size());
        char buffer[16384];
        int result = Z_OK;
        // A full buffer may mean more output is waiting, so deflate is called again. When
        // finishing, Z_OK also means the end is not yet written, and the loop goes on until
        // Z_STREAM_END. `next_in` points into `_pending`, which is therefore cleared only
        // afterwards.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            result = deflate(&z, finish ? Z_FINISH : Z_SYNC_FLUSH);
            _out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0 || (finish && result == Z_OK));
        _pending.clear();
        return;
    }
#endif
    (void)finish;
    _out.swap(_pending);
    _pending.clear();
}

void RecordingWriter::Flush() {
    // With nothing waiting no chunk is written, so frequent calls do not grow the file.
    if (!_file || _pending.empty()) return;
    Compress(false);
    WriteChunk(_out);
}

// The length and CRC cover the bytes as packed, so the reader can check a chunk before inflating
// it. The fflush hands the chunk to the system, so it outlives a crash of the game.
void RecordingWriter::WriteChunk(std::string_view bytes) {
    if (!_file || bytes.empty()) return;
    ByteWriter frame;
    frame.Fixed32(static_cast<std::uint32_t>(bytes.size()));
    frame.Fixed32(Crc32(bytes));
    const bool written = std::fwrite(frame.bytes().data(), 1, frame.size(), _file) == frame.size() &&
                         std::fwrite(bytes.data(), 1, bytes.size(), _file) == bytes.size() &&
                         std::fflush(_file) == 0;
    if (!written && !_failed) {
        _failed = true;
        Log::Warn("the recording {} cannot be written further; the game goes on without it", _path.string());
    }
    _fileSize += frame.size() + bytes.size();
}

void RecordingWriter::Close() {
    if (!_file) return;
#ifdef DRIFTWOOD_HAS_ZLIB
    if (_deflate && _deflate->open) {
        // Goes around Flush, which returns early when nothing is pending: ending the deflate
        // stream produces bytes of its own even then.
        Compress(true);
        WriteChunk(_out);
    } else
#endif
        Flush();
    std::fclose(_file);
    // The null pointer turns a second Close, the destructor's included, into a no-op, and later
    // Append and Flush calls do nothing.
    _file = nullptr;
    _deflate.reset();
}

}  // namespace driftwood::platform::replay

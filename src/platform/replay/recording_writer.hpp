// RecordingWriter: writes a recording file as the game runs. The file is the magic, the header's
// JSON in a chunk of its own, then the record stream as chunks of one deflate stream, each ended
// with a sync flush and written out at once, each with its length and CRC: a crash leaves every
// chunk written before it readable, and a damaged chunk is found by its check.
#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace driftwood::platform::replay {

class RecordingWriter {
  public:
    // Null (with the reason) when the file cannot be made.
    static std::unique_ptr<RecordingWriter> Create(const std::filesystem::path& path, std::string_view header,
                                                   std::string* error);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Records wait in memory until the next Flush.
    void Append(std::string_view records);
    // Compresses what waits into one chunk and writes it to the file.
    void Flush();
    // Flushes, ends the stream and closes the file. The destructor does it too.
    void Close();

    // Bytes written to the file so far.
    std::size_t fileSize() const { return _fileSize; }
    // The file could not be written (disk full...): said once in the log; records are dropped.
    bool failed() const { return _failed; }
    const std::filesystem::path& path() const { return _path; }

  private:
    struct Deflater;
    RecordingWriter() = default;
    void WriteChunk(std::string_view bytes);
    void Compress(bool finish);

    std::filesystem::path _path;
    std::FILE* _file = nullptr;
    std::unique_ptr<Deflater> _deflate;
    std::string _pending;
    std::string _out;
    std::size_t _fileSize = 0;
    bool _failed = false;
};

}  // namespace driftwood::platform::replay

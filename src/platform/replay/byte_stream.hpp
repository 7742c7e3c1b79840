// ByteWriter and ByteReader: the little-endian, varint-packed bytes of a recording's records. The
// reader never reads past its end: a short or garbled record reads as failed, never as a crash.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace driftwood::platform::replay {

// Packs values into a growing byte string and unpacks them in the same order. The bytes carry no
// type marks, so a read must mirror the write that produced it. Integers go as varints or at a
// fixed width, floating-point values as their raw bits, so they come back bit for bit. The reader
// moves one offset forward and answers false when a value does not fit; a caller that wants the
// record's start back saves the offset and seeks to it.
class ByteWriter {
  public:
    void Byte(std::uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
    // Seven bits go out per byte, lowest first, and a set top bit says another byte follows: 300
    // becomes 0xAC 0x02. Zero still takes one byte.
    void Varint(std::uint64_t value) {
        while (value >= 0x80) {
            Byte(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<std::uint8_t>(value));
    }
    void Signed(std::int64_t value) {
        // Folds the sign into the lowest bit so that small negatives stay short: -1 becomes 1, 1
        // becomes 2, -3 becomes 5. Cast directly, -1 would take ten bytes.
        Varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
    }
    void Fixed64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Fixed32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Double(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Fixed64(bits);
    }
    void Float(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Fixed32(bits);
    }
    void Text(std::string_view text) {
        Varint(text.size());
        _bytes.append(text);
    }

    const std::string& bytes() const { return _bytes; }
    std::size_t size() const { return _bytes.size(); }
    void Clear() { _bytes.clear(); }

  private:
    std::string _bytes;
};

// Holds a view, not a copy, so the bytes must outlive the reader. Copying it is cheap and gives an
// independent offset, which is how the player peeks at a tag.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes = {}) : _bytes(bytes) {}

    bool AtEnd() const { return _at >= _bytes.size(); }
    std::size_t offset() const { return _at; }
    void Seek(std::size_t at) { _at = at; }

    bool Byte(std::uint8_t& out) {
        if (_at >= _bytes.size()) return false;
        out = static_cast<std::uint8_t>(_bytes[_at++]);
        return true;
    }
    bool Varint(std::uint64_t& out) {
        out = 0;
        // Ten groups of seven bits cover 64, so a tenth byte that still announces another is
        // refused.
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            out |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Signed(std::int64_t& out) {
        std::uint64_t raw = 0;
        if (!Varint(raw)) return false;
        out = static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
        return true;
    }
    bool Fixed64(std::uint64_t& out) {
        // Tested before a byte is taken, so a failure leaves the offset alone. The second test
        // catches an offset beyond the end, where the unsigned subtraction wraps to a huge number.
        if (_bytes.size() - _at < 8 || _at > _bytes.size()) return false;
        out = 0;
        for (int i = 0; i < 8; ++i)
            out |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(_bytes[_at++])) << (8 * i);
        return true;
    }
    bool Fixed32(std::uint32_t& out) {
        if (_bytes.size() - _at < 4 || _at > _bytes.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i)
            out |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(_bytes[_at++])) << (8 * i);
        return true;
    }
    bool Double(double& out) {
        std::uint64_t bits = 0;
        if (!Fixed64(bits)) return false;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    bool Float(float& out) {
        std::uint32_t bits = 0;
        if (!Fixed32(bits)) return false;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    bool Text(std::string& out) {
        std::uint64_t size = 0;
        // A garbled length fails here, before anything is allocated or copied.
        if (!Varint(size) || size > _bytes.size() - _at) return false;
        out.assign(_bytes.substr(_at, static_cast<std::size_t>(size)));
        _at += static_cast<std::size_t>(size);
        return true;
    }

  private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

}  // namespace driftwood::platform::replay

#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace zepo {

/// Bytes of a text file with its line ends made LF: a CR LF pair reads as one LF, and so does
/// a lone CR (the line end of old Mac editors). Can start over from the beginning.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    /// The next byte (0..255), or -1 at the end.
    int get();
    virtual void rewind() { m_pending = -2; }

protected:
    virtual int rawGet() = 0;

private:
    int m_pending = -2;  // a byte read ahead after a CR, -2 when none
};

/// Over bytes in memory, which must outlive the source.
class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(std::string_view bytes) : m_bytes(bytes) {}
    void rewind() override;

protected:
    int rawGet() override;

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

/// Over an open file; the caller opens (openForReading) and closes it.
class FileByteSource : public ByteSource {
public:
    explicit FileByteSource(std::FILE* file) : m_file(file) {}
    void rewind() override;

protected:
    int rawGet() override;

private:
    std::FILE* m_file;
};

/// Reads the next whole line up to and with its LF, however long: its first capacity bytes
/// go to buffer, the rest is skipped. Returns false at the end of the input (nothing read).
bool readWholeLine(ByteSource& source, char* buffer, std::size_t capacity, std::size_t& length);

}  // namespace zepo

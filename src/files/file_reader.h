#pragma once

// Reading the files a user picks. Only a regular file is read: a FIFO, a device, a folder or a
// socket under a file's name is refused before any byte is read, and the open itself never
// waits (a FIFO without a writer would block it for ever).

#include <cstddef>
#include <filesystem>
#include <string>

#include "files/byte_source.h"

namespace zepo {

enum class ReadFailure {
    None,
    Missing,         ///< nothing under the name
    NotRegularFile,  ///< a FIFO, a device, a folder, a socket
    NotReadable,     ///< no permission, or an error while reading
};

/// The bytes of a regular text file. A file that begins with a UTF-16 byte-order mark is
/// given as the cp1252 bytes of its text ('?' for what cp1252 lacks), so it reads like the
/// same text saved in 8 bits.
class TextFileSource : public ByteSource {
public:
    explicit TextFileSource(const std::filesystem::path& path);
    ~TextFileSource() override;
    TextFileSource(const TextFileSource&) = delete;
    TextFileSource& operator=(const TextFileSource&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    /// Why the file could not be opened, or NotReadable once a read failed part-way (the
    /// source then ends there).
    ReadFailure failure() const { return m_failure; }
    void rewind() override;

protected:
    int rawGet() override;

private:
    enum class Encoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

    int nextRawByte() {
        if (m_pos == m_end && !refill()) return -1;
        return m_buffer[m_pos++];
    }
    bool refill();
    void startOfText();
    int nextUtf16Unit();

    int m_fd = -1;
    ReadFailure m_failure = ReadFailure::None;
    Encoding m_encoding = Encoding::Bytes;
    int m_pendingUnit = -1;  // a UTF-16 unit read ahead after a high surrogate
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    unsigned char m_buffer[16384];
};

struct FileBytes {
    std::string bytes;
    ReadFailure failure = ReadFailure::None;
};
/// The whole of a regular file as TextFileSource gives it (every line end an LF); bytes is
/// empty unless failure is None.
FileBytes readWholeFile(const std::filesystem::path& path);

/// The first bytes of a regular file, up to most, as they stand (no decoding, line ends kept);
/// bytes is empty unless failure is None.
FileBytes readRawFile(const std::filesystem::path& path, std::size_t most);

/// Opens a regular file for reading without waiting on it: a descriptor, or -1 with the
/// reason in failure.
int openRegularFile(const std::filesystem::path& path, ReadFailure& failure);

}  // namespace zepo

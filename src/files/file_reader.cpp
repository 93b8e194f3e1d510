/*
 * Opens files by descriptor and judges the type of what was opened before reading from it.
 * TextFileSource fills a fixed buffer block by block, looks at the first block for a byte-order
 * mark, and from then on hands out plain bytes or UTF-16 units turned into cp1252. readWholeFile
 * drains such a source to its end, while readRawFile copies blocks straight from the descriptor. A
 * failed read closes the source and looks like the end of the file, so failure() has to be asked
 * after the last byte too.
 */
#include "files/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/text_encoding.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zepo {
namespace {

#ifdef _WIN32
int openNoWait(const std::filesystem::path& path) {
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
bool isRegular(int fd) {
    struct _stat64 st {};
    return ::_fstat64(fd, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
}
// Looks the name up again after a failed open, because a folder and a file without permission fail
// the open alike.
ReadFailure whyNotOpened(const std::filesystem::path& path) {
    struct _stat64 st {};
    if (::_wstat64(path.c_str(), &st) != 0)
        return errno == ENOENT ? ReadFailure::Missing : ReadFailure::NotReadable;
    return (st.st_mode & _S_IFMT) == _S_IFREG ? ReadFailure::NotReadable
                                              : ReadFailure::NotRegularFile;
}
long readSome(int fd, unsigned char* to, std::size_t n) {
    return ::_read(fd, to, static_cast<unsigned>(n));
}
bool seekToStart(int fd) {
    return ::_lseeki64(fd, 0, SEEK_SET) == 0;
}
void closeFile(int fd) {
    ::_close(fd);
}
#else
int openNoWait(const std::filesystem::path& path) {
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; a terminal does not
    // become the controlling one.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
bool isRegular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}
ReadFailure whyNotOpened(const std::filesystem::path& path) {
    // A socket refuses the open (ENXIO); stat tells it from a file that may not be read.
    struct stat st {};
    // ENOTDIR means that a parent in the path is no folder, so nothing can exist under the name.
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadFailure::Missing
                                                   : ReadFailure::NotReadable;
    return S_ISREG(st.st_mode) ? ReadFailure::NotReadable : ReadFailure::NotRegularFile;
}
long readSome(int fd, unsigned char* to, std::size_t n) {
    // A signal may interrupt the read before a byte has come; it is repeated, so that this does
    // not pass for an unreadable file.
    for (;;) {
        const ssize_t r = ::read(fd, to, n);
        if (r >= 0 || errno != EINTR) return static_cast<long>(r);
    }
}
bool seekToStart(int fd) {
    return ::lseek(fd, 0, SEEK_SET) == 0;
}
void closeFile(int fd) {
    ::close(fd);
}
#endif

bool isHighSurrogate(int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(int unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

int openRegularFile(const std::filesystem::path& path, ReadFailure& failure) {
    failure = ReadFailure::None;
    if (path.empty()) {
        failure = ReadFailure::Missing;
        return -1;
    }
    const int fd = openNoWait(path);
    if (fd < 0) {
        failure = whyNotOpened(path);
        return -1;
    }
    // Asked of the descriptor, not of the name, so the answer holds for the very file that is read
    // afterwards, even if the name is given to another meanwhile.
    if (!isRegular(fd)) {
        closeFile(fd);
        failure = ReadFailure::NotRegularFile;
        return -1;
    }
    return fd;
}

TextFileSource::TextFileSource(const std::filesystem::path& path) {
    m_fd = openRegularFile(path, m_failure);
    if (m_fd >= 0) startOfText();
}

TextFileSource::~TextFileSource() {
    if (m_fd >= 0) closeFile(m_fd);
}

// Replaces the whole buffer, so it may run only once m_pos has reached m_end. At the end of the
// file the descriptor stays open for rewind(); after an error it is closed and later calls return
// false at once.
bool TextFileSource::refill() {
    if (m_fd < 0) return false;
    const long n = readSome(m_fd, m_buffer, sizeof m_buffer);
    if (n < 0) {
        m_failure = ReadFailure::NotReadable;
        closeFile(m_fd);
        m_fd = -1;
    }
    m_pos = 0;
    m_end = n > 0 ? static_cast<std::size_t>(n) : 0;
    return m_end > 0;
}

void TextFileSource::startOfText() {
    m_pos = m_end = 0;
    m_pendingUnit = -1;
    m_encoding = Encoding::Bytes;
    // With fewer than two bytes there can be no mark; a single byte stays in the buffer and is
    // given as it is.
    if (!refill() || m_end < 2) return;
    if (m_buffer[0] == 0xFF && m_buffer[1] == 0xFE) m_encoding = Encoding::Utf16LittleEndian;
    if (m_buffer[0] == 0xFE && m_buffer[1] == 0xFF) m_encoding = Encoding::Utf16BigEndian;
    // The mark is no part of the text: FF FE 41 00 starts at 41 and gives "A".
    if (m_encoding != Encoding::Bytes) m_pos = 2;
}

void TextFileSource::rewind() {
    ByteSource::rewind();
    if (m_fd < 0) return;
    // The file offset and the buffer go back together, since the buffered bytes belong to the old
    // offset. The mark is then read and skipped anew.
    if (!seekToStart(m_fd)) {
        m_failure = ReadFailure::NotReadable;
        closeFile(m_fd);
        m_fd = -1;
        m_pos = m_end = 0;
        return;
    }
    startOfText();
}

int TextFileSource::nextUtf16Unit() {
    const int first = nextRawByte();
    if (first < 0) return -1;
    const int second = nextRawByte();
    if (second < 0) return -1;  // half a unit at the end
    return m_encoding == Encoding::Utf16LittleEndian ? first | (second << 8)
                                                     : (first << 8) | second;
}

int TextFileSource::rawGet() {
    if (m_encoding == Encoding::Bytes) return nextRawByte();
    int unit = m_pendingUnit;
    m_pendingUnit = -1;
    if (unit < 0) unit = nextUtf16Unit();
    if (unit < 0) return -1;
    if (isHighSurrogate(unit)) {
        // A pair stands for a character beyond the first plane, which cp1252 never has.
        const int low = nextUtf16Unit();
        // A unit that does not complete the pair is a character of its own and waits for the next
        // call: D83D DE00 gives one '?', D83D 0041 gives '?' and then 'A'.
        if (low >= 0 && !isLowSurrogate(low)) m_pendingUnit = low;
        return '?';
    }
    if (isLowSurrogate(unit)) return '?';
    // Without the cast a byte from 0x80 up could come out negative and be taken for the end.
    return static_cast<unsigned char>(cp1252FromCodePoint(static_cast<char32_t>(unit)));
}

FileBytes readWholeFile(const std::filesystem::path& path) {
    FileBytes result;
    TextFileSource source(path);
    if (!source.isOpen()) {
        result.failure = source.failure();
        return result;
    }
    // Every line end comes as LF.
    for (;;) {
        const int c = source.get();
        if (c < 0) break;
        result.bytes.push_back(static_cast<char>(c));
    }
    result.failure = source.failure();
    if (result.failure != ReadFailure::None) result.bytes.clear();
    return result;
}

FileBytes readRawFile(const std::filesystem::path& path, std::size_t most) {
    FileBytes result;
    const int fd = openRegularFile(path, result.failure);
    if (fd < 0) return result;
    unsigned char buffer[16384];
    while (result.bytes.size() < most) {
        // The last block is cut to what is still wanted: with most at 20000, a full first read of
        // 16384 leaves 3616 to ask for.
        const long n = readSome(fd, buffer, std::min(sizeof buffer, most - result.bytes.size()));
        if (n < 0) {
            result.failure = ReadFailure::NotReadable;
            result.bytes.clear();
            break;
        }
        if (n == 0) break;
        result.bytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    }
    closeFile(fd);
    return result;
}

}  // namespace zepo

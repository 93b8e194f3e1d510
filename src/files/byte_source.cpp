/*
 * Turns raw bytes from memory or a stdio file into text with LF line ends: the base class reads
 * ahead one byte over the raw read of each subclass, and the result is cut into bounded pieces.
 */
#include "files/byte_source.h"

namespace zepo {

int ByteSource::get() {
    int c;
    if (m_pending != -2) {
        c = m_pending;
        m_pending = -2;
    } else {
        c = rawGet();
    }
    if (c != '\r') return c;
    const int next = rawGet();
    // Kept even when it is -1 or another CR, so "\r\r\n" gives two LFs.
    if (next != '\n') m_pending = next;
    return '\n';
}

void MemoryByteSource::rewind() {
    ByteSource::rewind();
    m_pos = 0;
}

int MemoryByteSource::rawGet() {
    if (m_pos >= m_bytes.size()) return -1;
    // The cast keeps byte 0xFF from looking like the end, -1.
    return static_cast<unsigned char>(m_bytes[m_pos++]);
}

void FileByteSource::rewind() {
    ByteSource::rewind();
    std::rewind(m_file);
}

int FileByteSource::rawGet() {
    const int c = std::getc(m_file);
    return c == EOF ? -1 : c;
}

bool readLinePiece(ByteSource& source, char (&buffer)[kDataLineChunk + 1], std::size_t& length) {
    length = 0;
    while (length < kDataLineChunk) {
        const int c = source.get();
        if (c < 0) break;
        buffer[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[length] = '\0';
    return length > 0;
}

}  // namespace zepo

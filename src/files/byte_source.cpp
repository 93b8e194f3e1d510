/*
 * Makes CR LF and lone CR read as LF, over memory or an open file, and cuts the result into lines.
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
    // The byte read ahead goes through the CR test again on the next call, so CR CR LF gives two
    // LFs.
    if (next != '\n') m_pending = next;
    return '\n';
}

void MemoryByteSource::rewind() {
    ByteSource::rewind();
    m_pos = 0;
}

int MemoryByteSource::rawGet() {
    if (m_pos >= m_bytes.size()) return -1;
    // Without the unsigned cast a byte 0xFF could read as -1, the end.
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

bool readWholeLine(ByteSource& source, char* buffer, std::size_t capacity, std::size_t& length) {
    length = 0;
    int c = source.get();
    if (c < 0) return false;
    for (; c >= 0; c = source.get()) {
        if (length < capacity) buffer[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    return true;
}

}  // namespace zepo

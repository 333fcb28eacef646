// PNG tEXt chunks: inserting them after IHDR and reading them without the pixels.
#include "cli/png_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace prismet {

namespace {

// Adds tEXt chunks to a PNG held in memory and reads them back from a file on disk. Writing builds
// all the chunks in one buffer and splices it in after IHDR. Reading walks the chunk headers from
// the front of the file, checks each text's CRC and stops at the image data. Both directions share
// the CRC code and PNG's big-endian byte order.
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The signature (8), then IHDR's length and type (8), data (13) and CRC (4): offset 33, where the
// next chunk begins.
constexpr std::size_t kIhdrEnd = 8 + 8 + 13 + 4;
// Chunks before the image data are small; a longer one is no thumbnail's.
constexpr std::uint32_t kLongestTextChunk = 1 << 16;
constexpr int kMostChunksBeforeImage = 64;

// Takes and returns the running value without the initial and final inversions, which chunkCrc
// applies. The table is built on the first call.
std::uint32_t crcStep(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::uint32_t chunkCrc(const std::uint8_t* typeAndData, std::size_t size) {
    return crcStep(0xFFFFFFFFu, typeAndData, size) ^ 0xFFFFFFFFu;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// pread may deliver less than asked, so this loops; reaching the end of the file early counts as
// failure.
bool readAt(int fd, std::uint8_t* buffer, std::size_t size, off_t at) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buffer + done, size - done, at + static_cast<off_t>(done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool readTexts(int fd, std::map<std::string, std::string>& texts) {
    std::uint8_t head[8];
    if (!readAt(fd, head, sizeof head, 0) || std::memcmp(head, kSignature, sizeof kSignature) != 0)
        return false;
    off_t at = 8;
    std::vector<std::uint8_t> body;
    for (int chunk = 0; chunk < kMostChunksBeforeImage; ++chunk) {
        std::uint8_t header[8];
        // The signature has matched by now, so a file that ends early still yields true and the
        // texts found so far.
        if (!readAt(fd, header, sizeof header, at)) return true;
        const std::uint32_t length = bigEndian(header);
        if (std::memcmp(header + 4, "IDAT", 4) == 0 || std::memcmp(header + 4, "IEND", 4) == 0) return true;
        if (std::memcmp(header + 4, "tEXt", 4) == 0 && length <= kLongestTextChunk) {
            // Type, data and CRC; the read starts at `at + 4` because the checksum leaves out the
            // length field.
            body.resize(4 + std::size_t{length} + 4);
            if (!readAt(fd, body.data(), body.size(), at + 4)) return true;
            if (chunkCrc(body.data(), 4 + std::size_t{length}) == bigEndian(body.data() + 4 + length)) {
                const auto* data = reinterpret_cast<const char*>(body.data() + 4);
                const auto* nul = static_cast<const char*>(std::memchr(data, 0, length));
                // The first NUL ends the key and the value runs to the chunk's end. A repeated key
                // keeps its last value.
                if (nul != nullptr) texts[std::string(data, nul)] = std::string(nul + 1, data + length);
            }
        }
        // Length, type and CRC take 12 bytes, so 10 bytes of data move on by 22. The 64-bit sum
        // cannot wrap for a huge length.
        at += static_cast<off_t>(12 + std::uint64_t{length});
    }
    return true;
}

}  // namespace

bool addPngTexts(std::vector<std::uint8_t>& png, const PngTexts& texts) {
    if (png.size() < kIhdrEnd || std::memcmp(png.data(), kSignature, sizeof kSignature) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    std::vector<std::uint8_t> chunks;
    for (const auto& [key, value] : texts) {
        putBigEndian(chunks, static_cast<std::uint32_t>(key.size() + 1 + value.size()));
        const std::size_t typeAt = chunks.size();
        chunks.insert(chunks.end(), {'t', 'E', 'X', 't'});
        chunks.insert(chunks.end(), key.begin(), key.end());
        chunks.push_back(0);
        chunks.insert(chunks.end(), value.begin(), value.end());
        putBigEndian(chunks, chunkCrc(chunks.data() + typeAt, chunks.size() - typeAt));
    }
    png.insert(png.begin() + kIhdrEnd, chunks.begin(), chunks.end());
    return true;
}

bool readPngTexts(const std::string& path, std::map<std::string, std::string>& texts) {
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_NONBLOCK keeps the open
    // from waiting on a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool ok = readTexts(fd, texts);
    ::close(fd);
    return ok;
}

}  // namespace prismet

// Telling a text file's encoding from its first bytes, and reading UTF-16 as
// UTF-8 through a C stream of its own, a chunk at a time.
#include "readers/text_encoding.h"

#include <stdio.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include "model/load_problem.h"
#include "platform/translation.h"
#include "readers/c_text_scan.h"

namespace prismet {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// UTF-16 as the bytes of UTF-8. The file's bytes come through a small
// buffer and leave through a smaller one, so memory stays the same for any
// file. A fault ends the text: what came before it is still given, then the
// stream reports a read error.
class Utf16Transcoder {
public:
    Utf16Transcoder(CFile raw, bool bigEndian) : raw_(std::move(raw)), bigEndian_(bigEndian) {}

    const std::optional<std::string>& fault() const { return fault_; }

    static ssize_t read(void* cookie, char* buffer, std::size_t size) {
        return static_cast<Utf16Transcoder*>(cookie)->read(buffer, size);
    }
    static int close(void* cookie) {
        delete static_cast<Utf16Transcoder*>(cookie);
        return 0;
    }

private:
    ssize_t read(char* buffer, std::size_t size) {
        std::size_t given = 0;
        while (given < size) {
            if (pendingAt_ < pendingEnd_) {
                buffer[given++] = pending_[pendingAt_++];
            } else if (ended_ || !decodeOne()) {
                break;
            }
        }
        if (given > 0) return static_cast<ssize_t>(given);
        if (fault_) {
            errno = EILSEQ;
            return -1;
        }
        return 0;
    }

    // Whether `count` bytes of the file wait in the buffer, reading on when
    // fewer do.
    bool available(std::size_t count) {
        while (end_ - at_ < count && !rawEnded_) {
            std::memmove(in_.data(), in_.data() + at_, end_ - at_);
            end_ -= at_;
            at_ = 0;
            const std::size_t got = std::fread(in_.data() + end_, 1, in_.size() - end_, raw_.get());
            // A read error ends the file here, as it does for a plain one.
            if (got == 0) rawEnded_ = true;
            end_ += got;
        }
        return end_ - at_ >= count;
    }

    unsigned unitAt(std::size_t at) const {
        const unsigned first = in_[at];
        const unsigned second = in_[at + 1];
        return bigEndian_ ? (first << 8 | second) : (second << 8 | first);
    }

    // Turns the next character into UTF-8 in the pending bytes; false at the
    // end of the text or at a fault.
    bool decodeOne() {
        if (!available(2)) {
            ended_ = true;
            if (end_ != at_) {
                fail(translate("LoadProblem",
                               "the UTF-16 text ends with half a character (an odd number of bytes)"));
            }
            return false;
        }
        const unsigned unit = unitAt(at_);
        char32_t code = unit;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return unpaired(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (!available(4)) return unpaired(unit);
            const unsigned low = unitAt(at_ + 2);
            if (low < 0xDC00 || low > 0xDFFF) return unpaired(unit);
            code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            at_ += 2;
        }
        at_ += 2;
        if (code == '\n') ++line_;
        encode(code);
        return true;
    }

    void encode(char32_t code) {
        pendingAt_ = 0;
        if (code < 0x80) {
            pending_[0] = static_cast<char>(code);
            pendingEnd_ = 1;
            return;
        }
        // Lead byte, then continuation bytes of six bits each.
        int more = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        pendingEnd_ = static_cast<std::size_t>(more) + 1;
        static constexpr std::array<unsigned, 4> kLead = {0x00, 0xC0, 0xE0, 0xF0};
        pending_[0] = static_cast<char>(kLead[static_cast<std::size_t>(more)] | (code >> (6 * more)));
        for (std::size_t k = 1; more > 0; ++k) {
            --more;
            pending_[k] = static_cast<char>(0x80 | ((code >> (6 * more)) & 0x3F));
        }
    }

    bool unpaired(unsigned unit) {
        std::array<char, 8> hex{};
        std::snprintf(hex.data(), hex.size(), "0x%04X", unit);
        fail(formatText(translate("LoadProblem", "an unpaired UTF-16 surrogate (%1)"), {hex.data()}));
        return false;
    }

    void fail(const std::string& cause) {
        ended_ = true;
        fault_ = atLine(line_, cause);
    }

    CFile raw_;
    bool bigEndian_;
    std::array<unsigned char, std::size_t{1} << 16> in_{};
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool rawEnded_ = false;
    std::array<char, 4> pending_{};
    std::size_t pendingAt_ = 0;
    std::size_t pendingEnd_ = 0;
    bool ended_ = false;
    long long line_ = 1;
    std::optional<std::string> fault_;
};

// Swaps the opened file for a stream of its UTF-16 text as UTF-8, read from
// past the byte-order mark, and returns the transcoder the stream owns. When
// that cannot be made, the file counts as one that cannot be opened.
const Utf16Transcoder* transcode(FileToRead& opened, bool bigEndian) {
    if (std::fseek(opened.file.get(), 2, SEEK_SET) != 0) {
        opened.error = errno;
        opened.file.reset();
        return nullptr;
    }
    auto* cookie = new (std::nothrow) Utf16Transcoder(std::move(opened.file), bigEndian);
    std::FILE* stream = nullptr;
    if (cookie != nullptr) {
        stream =
            ::fopencookie(cookie, "r", {&Utf16Transcoder::read, nullptr, nullptr, &Utf16Transcoder::close});
        if (stream == nullptr) delete cookie;
    }
    if (stream == nullptr) {
        opened.file.reset();
        opened.error = ENOMEM;
        return nullptr;
    }
    opened.file.reset(stream);
    opened.size /= 2;
    return cookie;
}

std::string refusalFor(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::utf32Le:
        case TextEncoding::utf32Be:
            return formatText(translate("LoadProblem", "the file is %1 text; save it as UTF-8 or ASCII"),
                              {"UTF-32"});
        case TextEncoding::utf16NoBom:
        case TextEncoding::utf32NoBom:
            return formatText(translate("LoadProblem",
                                        "the file looks like %1 text without a byte-order mark; save it as "
                                        "UTF-8 or ASCII"),
                              {encoding == TextEncoding::utf16NoBom ? "UTF-16" : "UTF-32"});
        default:
            return translate("LoadProblem", "the file holds NUL bytes: it is binary data, not text");
    }
}

}  // namespace

TextEncoding encodingOf(std::string_view head) {
    if (startsWith(head, kUtf8ByteOrderMark)) return TextEncoding::utf8Bom;
    if (startsWith(head, std::string_view("\xFF\xFE\0\0", 4))) return TextEncoding::utf32Le;
    if (startsWith(head, std::string_view("\0\0\xFE\xFF", 4))) return TextEncoding::utf32Be;
    if (startsWith(head, "\xFF\xFE")) return TextEncoding::utf16Le;
    if (startsWith(head, "\xFE\xFF")) return TextEncoding::utf16Be;

    // NUL bytes by their place in groups of four.
    std::array<std::size_t, 4> nuls{};
    std::array<std::size_t, 4> places{};
    for (std::size_t i = 0; i < head.size(); ++i) {
        ++places[i % 4];
        if (head[i] == '\0') ++nuls[i % 4];
    }
    const std::size_t total = nuls[0] + nuls[1] + nuls[2] + nuls[3];
    if (total * 8 < head.size()) return TextEncoding::plain;
    const auto mostly = [&](std::size_t place) { return nuls[place] * 4 >= places[place] * 3; };
    const bool littleUtf32 = mostly(1) && mostly(2) && mostly(3) && !mostly(0);
    const bool bigUtf32 = mostly(0) && mostly(1) && mostly(2) && !mostly(3);
    if (head.size() >= 8 && (littleUtf32 || bigUtf32)) return TextEncoding::utf32NoBom;
    const std::size_t even = nuls[0] + nuls[2];
    const std::size_t odd = nuls[1] + nuls[3];
    if (odd > 4 * even || even > 4 * odd) return TextEncoding::utf16NoBom;
    return TextEncoding::binary;
}

std::optional<std::string> TextToRead::fault() const {
    return transcodingFault != nullptr ? *transcodingFault : std::nullopt;
}

TextToRead openText(const ModelSource& source) {
    TextToRead text;
    text.opened = openToRead(source);
    if (!text.opened.file || !text.opened.regular) return text;
    std::array<char, kEncodingSniffSize> head{};
    const std::size_t got = source.readAt(head.data(), head.size(), 0);
    if (got == 0) return text;  // empty, or a read error the readers meet too
    text.encoding = encodingOf({head.data(), got});
    switch (text.encoding) {
        case TextEncoding::plain:
            break;
        case TextEncoding::utf8Bom: {
            const std::uintmax_t mark = kUtf8ByteOrderMark.size();
            // The size was taken before the read: the file may have changed since.
            if (std::fseek(text.opened.file.get(), static_cast<long>(mark), SEEK_SET) == 0)
                text.opened.size -= std::min(text.opened.size, mark);
            break;
        }
        case TextEncoding::utf16Le:
        case TextEncoding::utf16Be:
            if (const Utf16Transcoder* transcoder =
                    transcode(text.opened, text.encoding == TextEncoding::utf16Be)) {
                text.transcodingFault = &transcoder->fault();
            }
            break;
        default:
            text.refusal = refusalFor(text.encoding);
            break;
    }
    return text;
}

}  // namespace prismet

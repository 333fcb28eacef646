// Text files in the encodings people save .obj files in: ASCII or UTF-8 read
// as they are, UTF-16 with a byte-order mark transcoded to UTF-8 as it is
// read, and every other encoding refused by name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "readers/c_file.h"
#include "readers/model_source.h"

namespace prismet {

enum class TextEncoding {
    plain,    // ASCII or UTF-8, perhaps with a stray NUL byte
    utf8Bom,  // the same after a UTF-8 byte-order mark
    utf16Le,  // UTF-16 and UTF-32 with their byte-order marks
    utf16Be,
    utf32Le,
    utf32Be,
    utf16NoBom,  // NUL bytes in every other place
    utf32NoBom,  // NUL bytes in three places of four
    binary,      // NUL bytes in no such pattern
};

// How many of a file's first bytes encodingOf looks at.
inline constexpr std::size_t kEncodingSniffSize = 4096;

// The encoding the first bytes of a text show: a byte-order mark, or else
// the share and places of its NUL bytes. A text with fewer than one NUL byte
// in eight is plain, so a stray NUL is left to the readers' line checks.
TextEncoding encodingOf(std::string_view head);

// A text file opened for a line reader.
struct TextToRead {
    // `opened.file` gives ASCII-compatible bytes: the file itself, past a
    // UTF-8 byte-order mark, or its UTF-16 text transcoded to UTF-8 (whose
    // `opened.size` is then half the file's, a guess for buffer sizes).
    FileToRead opened;
    TextEncoding encoding = TextEncoding::plain;
    // Why the text is not read, in words naming its encoding; set for the
    // encodings other than plain, UTF-8 and UTF-16 with a byte-order mark.
    std::optional<std::string> refusal;

    // A fault the transcoding met ("line N: " and the cause: an unpaired
    // surrogate, an odd number of bytes); the stream gives the text before
    // it, then a read error. Readers check it after reading, and it
    // outweighs any problem they found, which may come from the cut text.
    std::optional<std::string> fault() const;

    // The transcoding's own record, owned by the stream: valid while
    // `opened.file` is open.
    const std::optional<std::string>* transcodingFault = nullptr;
};

// Opens the source as text; the sniffing and the transcoding hold under 80
// KiB, whatever the file's size. A source that is no regular file is opened
// as openToRead opens it, and left as it is. The text must not outlive the
// source.
TextToRead openText(const ModelSource& source);

}  // namespace prismet

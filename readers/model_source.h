// ModelSource: a model file opened once for one load, which the format check
// and the reader both read from, with the name its messages give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "readers/c_file.h"

namespace prismet {

// The file is opened once, without waiting for a writer; every later read
// goes to that open file, so a file replaced or removed by name meanwhile is
// still read as it was when opened. A failure to open is kept, not thrown:
// each reader words it its own way.
class ModelSource {
public:
    explicit ModelSource(std::string path);
    ~ModelSource();
    ModelSource(const ModelSource&) = delete;
    ModelSource& operator=(const ModelSource&) = delete;

    // The path as given, for messages and the Solid's source path.
    const std::string& name() const { return name_; }
    bool isOpen() const { return fd_ >= 0; }
    int openError() const { return openError_; }  // the errno of a failed open
    int statError() const { return statError_; }  // the errno of a failed fstat, 0 if none
    bool regular() const { return regular_; }     // the only kind a model is read from
    bool directory() const { return directory_; }
    std::uintmax_t size() const { return size_; }  // a regular file's size when opened

    // Reads up to `size` bytes at `offset`; fewer at the end of the file or
    // on a read error. Safe from several threads at once.
    std::size_t readAt(void* into, std::size_t size, std::uintmax_t offset) const;

    // A stream of its own over the open file, from its start: several may
    // read side by side. Null when the file is not open (errno then tells
    // why). Must not outlive the source.
    CFile stream() const;

    // A stream on a duplicate of the descriptor, for a library that asks the
    // stream for its descriptor; it shares its position with the source's
    // other such streams. Null when the file is not open.
    CFile sharedStream() const;

private:
    std::string name_;
    int fd_ = -1;
    int openError_ = 0;
    int statError_ = 0;
    bool regular_ = false;
    bool directory_ = false;
    std::uintmax_t size_ = 0;
};

// The source as openToRead(path) would have opened it: a stream from the
// start (null with the open's errno when it could not be opened), the kind
// and the size.
FileToRead openToRead(const ModelSource& source);

}  // namespace prismet

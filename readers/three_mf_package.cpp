// Reading a 3MF package with libzip (loaded on first use): the start part from _rels/.rels, and
// parts inflated chunk by chunk under the package's budget.
#include "readers/three_mf_package.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_set>

#include "platform/translation.h"
#include "readers/three_mf_xml.h"
#include "readers/zip_library.h"

namespace prismet {

namespace {

// The most bytes asked of libzip in one read. The budget is checked after each such piece, so a
// part can overshoot it by at most one chunk before it is stopped.
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kModelRelationship =
    "http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel";

// Part names start with a slash and zip entry names do not. Only one slash is removed, and a name
// without one is returned as it is.
std::string withoutLeadingSlash(const std::string& name) {
    return !name.empty() && name.front() == '/' ? name.substr(1) : name;
}

// Part names are compared without regard to case.
std::string folded(std::string name) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may have for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The relationships of the 3D model type in _rels/.rels: the first target,
// and a second one that names another part.
class RelationshipsReader : public XmlPartReader {
public:
    RelationshipsReader() : XmlPartReader("_rels/.rels") {}
    const std::string& target() const { return target_; }
    const std::string& otherTarget() const { return other_; }

protected:
    void startElement(XmlName name, const char** attributes) override {
        if (name.local != "Relationship") return;
        if (!name.ns.empty() && name.ns != kRelationshipsNamespace) return;
        const char* type = xmlAttribute(attributes, "Type");
        const char* target = xmlAttribute(attributes, "Target");
        // Compares the text, not the pointers, since one side is a string_view. A relationship
        // that lacks either attribute is passed over, not refused.
        if (type == nullptr || target == nullptr || type != kModelRelationship) return;
        const std::string named = withoutLeadingSlash(target);
        if (target_.empty()) {
            // An empty target_ stands for "none yet". A later target that differs only in case,
            // such as /3d/A.model after /3D/a.model, names the same part and is not kept as a
            // second one.
            target_ = named;
        } else if (other_.empty() && folded(named) != folded(target_)) {
            other_ = named;
        }
    }
    void endElement(XmlName /*name*/) override {}

private:
    std::string target_;
    std::string other_;
};

}  // namespace

// Owns the open zip handle and lets it go with discard, which writes nothing back. Copying is
// deleted because two owners would discard one handle twice. The handle stays null when opening
// fails, and the destructor then does nothing.
struct ThreeMfPackage::Archive {
    const ZipLibrary& lib;
    zip_t* zip = nullptr;
    explicit Archive(const ZipLibrary& library) : lib(library) {}
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive() {
        if (zip != nullptr) lib.discard(zip);
    }
};

// Defined here and not inline because archive_ is a unique_ptr to Archive, whose type must be
// complete where it is destroyed.
ThreeMfPackage::ThreeMfPackage() = default;
ThreeMfPackage::~ThreeMfPackage() = default;

// Takes over `file`, whether it succeeds or not: it is closed here until a zip source has been
// made from it, and from then on it belongs to that source. Must succeed before a part is looked
// up or read, since those use archive_.
bool ThreeMfPackage::open(std::FILE* file, std::uint64_t fileSize) {
    // The allowance grows with the package up to a fixed ceiling. By the figures in readPart's
    // messages, a 1 MiB package may inflate to 64 + 100 = 164 MiB, and no package to more than 4
    // GiB.
    budget_ = std::min(kMaxPackageInflated, kInflatedFloor + kMaxInflateRatio * fileSize);
    std::string missing;
    const ZipLibrary* lib = zipLibrary(&missing);
    if (lib == nullptr) {
        std::fclose(file);
        problem_ = formatText(translate("LoadProblem", "3MF packages cannot be read here (%1)"), {missing});
        return false;
    }
    zip_error_t error;
    lib->errorInit(&error);
    zip_source_t* source = lib->sourceFromFile(file, 0, -1, &error);
    if (source == nullptr) {
        std::fclose(file);
        // The error's text is copied into problem_ before errorFini, which frees what the error
        // holds. The other failure path keeps the same order.
        problem_ =
            formatText(translate("LoadProblem", "not a readable zip archive (%1)"), {lib->errorText(&error)});
        lib->errorFini(&error);
        return false;
    }
    archive_ = std::make_unique<Archive>(*lib);
    archive_->zip = lib->openFromSource(source, ZIP_RDONLY, &error);
    if (archive_->zip == nullptr) {
        // The archive takes the source over only when opening succeeds, so after a failure it is
        // still to be freed here, which also closes the file.
        lib->sourceFree(source);
        problem_ = formatText(translate("LoadProblem", "not a zip archive, or a damaged one (%1)"),
                              {lib->errorText(&error)});
        lib->errorFini(&error);
        return false;
    }
    lib->errorFini(&error);
    return indexNames();
}

// Two entries of one name are two versions of one part, and readers differ
// in which they take: the package is refused, so that every reader shows
// the same model or none.
bool ThreeMfPackage::indexNames() {
    const ZipLibrary& lib = archive_->lib;
    const zip_int64_t count = lib.entryCount(archive_->zip, 0);
    std::unordered_set<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = lib.entryName(archive_->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (name == nullptr) continue;
        if (!names.emplace(name).second) {
            problem_ = formatText(translate("LoadProblem", "the package holds two parts named /%1"),
                                  {withoutLeadingSlash(name)});
            return false;
        }
        // Counts the entries that share a name once case is ignored: 3D/a.model and 3D/A.model
        // give one key with a count of 2. Such twins are not refused yet; locate decides when one
        // of them is asked for.
        ++folded_[folded(withoutLeadingSlash(name))].entries;
    }
    return true;
}

// Gives the entry's index, -1 when there is none, or -2 when case alone leaves the choice open,
// with problem_ set. It also records which of a set of twins was asked for, so a call can change
// the outcome of later ones.
std::int64_t ThreeMfPackage::locate(const std::string& name) {
    const std::string entry = withoutLeadingSlash(name);
    if (entry.empty()) return -1;
    // Part names ignore case; an exact match saves the scan of every entry.
    const ZipLibrary& lib = archive_->lib;
    const zip_int64_t exact = lib.nameLocate(archive_->zip, entry.c_str(), ZIP_FL_ENC_RAW);
    const auto twins = folded_.find(folded(entry));
    if (twins != folded_.end() && twins->second.entries > 1) {
        // Names that differ only in case: one named exactly is that one,
        // until the package also names its twin.
        Folded& seen = twins->second;
        // With twins a and A, asking for A twice is fine, but asking for a after A is refused, and
        // so is a spelling that matches neither exactly.
        if (exact < 0 || (!seen.read.empty() && seen.read != entry)) {
            problem_ = formatText(
                translate("LoadProblem", "the package holds two parts named /%1 that differ only in case"),
                {seen.read.empty() ? entry : seen.read});
            return -2;
        }
        seen.read = entry;
    }
    if (exact >= 0) return exact;
    // Ignoring case cannot pick the wrong entry here: names with more than one candidate were
    // settled above.
    return lib.nameLocate(archive_->zip, entry.c_str(), ZIP_FL_ENC_RAW | ZIP_FL_NOCASE);
}

// False covers both a missing part and an ambiguous name. Only the second sets problem_, so
// callers look there to tell them apart.
bool ThreeMfPackage::hasPart(const std::string& name) { return locate(name) >= 0; }

// Finds the one 3D model part that the package's relationships name, and returns it without its
// leading slash. An empty result means a refusal, with the cause in problem_.
std::string ThreeMfPackage::startPart() {
    if (!hasPart("_rels/.rels")) {
        if (!problem_.empty()) return {};
        problem_ = translate("LoadProblem", "no 3D model part: the package has no _rels/.rels to name one");
        return {};
    }
    RelationshipsReader relationships;
    if (!readPart("_rels/.rels", relationships)) {
        // readPart leaves problem_ empty when the sink stopped the read, so the cause is then
        // taken from the relationships' parser.
        if (problem_.empty()) problem_ = relationships.problem();
        return {};
    }
    std::string target = relationships.target();
    if (target.empty()) {
        problem_ = translate("LoadProblem", "no 3D model part: _rels/.rels names none");
        return {};
    }
    if (!relationships.otherTarget().empty()) {
        problem_ = formatText(translate("LoadProblem", "_rels/.rels names two 3D model parts: /%1 and /%2"),
                              {target, relationships.otherTarget()});
        return {};
    }
    // Checked here so that a dangling target is reported as the relationships' error and not as a
    // part that failed to read.
    if (!hasPart(target)) {
        if (!problem_.empty()) return {};
        problem_ =
            formatText(translate("LoadProblem",
                                 "no 3D model part: _rels/.rels names /%1, which the package does not hold"),
                       {target});
        return {};
    }
    return target;
}

// Inflates one part into the sink piece by piece, never holding it whole here. On false with
// problem_ empty, the sink itself stopped the read and has the cause.
bool ThreeMfPackage::readPart(const std::string& name, PartSink& sink) {
    const std::int64_t index = locate(name);
    if (index == -2) return false;
    if (index < 0) {
        problem_ = formatText(translate("LoadProblem", "the package holds no part /%1"),
                              {withoutLeadingSlash(name)});
        return false;
    }
    const ZipLibrary& lib = archive_->lib;
    zip_file_t* file = lib.openIndex(archive_->zip, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        problem_ = formatText(translate("LoadProblem", "part /%1 cannot be read (%2)"),
                              {withoutLeadingSlash(name), lib.errorText(lib.archiveError(archive_->zip))});
        return false;
    }
    bool ok = true;
    for (;;) {
        // The sink supplies the memory, so libzip writes straight into it and no copy is made in
        // between.
        char* buffer = sink.buffer(kChunk);
        if (buffer == nullptr) throw std::bad_alloc();
        const zip_int64_t got = lib.read(file, buffer, kChunk);
        if (got < 0) {
            problem_ = formatText(translate("LoadProblem", "part /%1 cannot be read (%2)"),
                                  {withoutLeadingSlash(name), lib.fileErrorText(file)});
            ok = false;
            break;
        }
        // The sizes the archive states are never trusted: what counts is what
        // inflates.
        inflated_ += static_cast<std::uint64_t>(got);
        // The total runs over all parts read from this package, and a part read twice counts
        // twice. Many middling parts therefore reach the limit just as one huge part does.
        if (inflated_ > budget_) {
            problem_ =
                budget_ == kMaxPackageInflated
                    ? translate("LoadProblem", "its parts inflate to more than 4 GiB; refused")
                    : translate("LoadProblem",
                                "its parts inflate to more than 64 MiB plus 100 times the package's size; "
                                "refused as a likely zip bomb");
            ok = false;
            break;
        }
        // The last call passes zero bytes with the end flag set, which lets the sink finish and
        // still refuse, for instance when the text stops short. The loop may therefore end only
        // after this call.
        if (!sink.take(static_cast<std::size_t>(got), got == 0)) {
            ok = false;
            break;
        }
        if (got == 0) break;
    }
    // The loop's exits through break all come here, so the entry is closed after a failure as well
    // as after a full read.
    lib.close(file);
    return ok;
}

}  // namespace prismet

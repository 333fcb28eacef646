// The XML side of a 3MF package: an expat parser fed part by part as the zip
// inflates it, with the limits that keep a hostile part small.
#pragma once

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "readers/three_mf_package.h"

namespace prismet {

// The longest stretch of a part that may pass without a parser event: the
// parser keeps an unfinished token (a tag, a comment) whole in memory.
inline constexpr std::uint64_t kMaxXmlToken = 1u << 20;

// An element or attribute name split at the parser's namespace separator;
// `ns` is empty for a name without a namespace.
struct XmlName {
    std::string_view ns;
    std::string_view local;
};
XmlName splitXmlName(const char* name);

// The value of the attribute with this local name and namespace, or null.
const char* xmlAttribute(const char** attributes, std::string_view local, std::string_view ns = {});

// Parses one part as it streams in; subclasses see the elements. A DOCTYPE is
// refused, so no entity is ever expanded, and so is a part encrypted under the
// secure content extension, which holds no XML.
class XmlPartReader : public PartSink {
public:
    explicit XmlPartReader(std::string partName);
    ~XmlPartReader() override;
    XmlPartReader(const XmlPartReader&) = delete;
    XmlPartReader& operator=(const XmlPartReader&) = delete;

    char* buffer(std::size_t size) override;
    bool take(std::size_t count, bool last) override;

    // Empty while the part reads well; else "part NAME, line N: what".
    const std::string& problem() const { return problem_; }

protected:
    virtual void startElement(XmlName name, const char** attributes) = 0;
    virtual void endElement(XmlName name) = 0;

    // Stops the parse with a problem at the current line.
    void fail(const std::string& what);
    bool failed() const { return !problem_.empty(); }

    // The namespace prefixes declared up to and including the root element,
    // as (prefix, URI) pairs; the default namespace has an empty prefix.
    const std::vector<std::pair<std::string, std::string>>& rootNamespaces() const { return rootNamespaces_; }

private:
    static void onStart(void* self, const char* name, const char** attributes);
    static void onEnd(void* self, const char* name);
    static void onOther(void* self, const char* text, int length);
    static void onDoctype(void* self, const char* name, const char* sysid, const char* pubid, int internal);
    static void onNamespace(void* self, const char* prefix, const char* uri);
    void sawEvent();
    bool encrypted(std::size_t count) const;

    XML_Parser parser_;
    std::string partName_;
    std::string problem_;
    std::vector<std::pair<std::string, std::string>> rootNamespaces_;
    bool rootSeen_ = false;
    const char* buffer_ = nullptr;  // the last one handed out
    std::uint64_t fed_ = 0;
    std::uint64_t lastEvent_ = 0;
};

}  // namespace prismet

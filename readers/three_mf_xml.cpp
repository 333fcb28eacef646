// Streaming expat parse of 3MF parts with a cap on unfinished tokens.
#include "readers/three_mf_xml.h"

#include <cstring>
#include <new>
#include <utility>

#include "model/load_problem.h"
#include "platform/translation.h"

namespace prismet {

namespace {

// Feeds the inflated bytes of a part to expat and passes the start and end of elements on to a
// subclass. The package asks buffer() for room, writes straight into expat's memory and calls
// take(), which parses that block; the static handlers run inside that call. The first problem is
// kept in problem_ and makes take() return false, which ends the read.
constexpr char kNamespaceSeparator = ' ';

// The first bytes of a part encrypted under the secure content extension.
constexpr std::string_view kCipherMagic = "%3McF";

}  // namespace

// expat joins the URI and the local name with the separator, so "urn:a mesh" gives ns "urn:a" and
// local "mesh". Both views point into `name`; copy what must outlive it.
XmlName splitXmlName(const char* name) {
    const std::string_view whole(name);
    const std::size_t at = whole.find(kNamespaceSeparator);
    if (at == std::string_view::npos) return {{}, whole};
    return {whole.substr(0, at), whole.substr(at + 1)};
}

const char* xmlAttribute(const char** attributes, std::string_view local, std::string_view ns) {
    // The list alternates names and values and ends with a null, hence the step of two.
    for (const char** a = attributes; *a != nullptr; a += 2) {
        const XmlName name = splitXmlName(a[0]);
        if (name.local == local && name.ns == ns) return a[1];
    }
    return nullptr;
}

XmlPartReader::XmlPartReader(std::string partName)
    : parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)), partName_(std::move(partName)) {
    if (parser_ == nullptr) throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, onStart, onEnd);
    // Every other event (text, comments, white space) only shows progress.
    XML_SetDefaultHandler(parser_, onOther);
    XML_SetStartDoctypeDeclHandler(parser_, onDoctype);
    XML_SetStartNamespaceDeclHandler(parser_, onNamespace);
}

XmlPartReader::~XmlPartReader() { XML_ParserFree(parser_); }

char* XmlPartReader::buffer(std::size_t size) {
    char* buffer = static_cast<char*>(XML_GetBuffer(parser_, static_cast<int>(size)));
    buffer_ = buffer;
    return buffer;
}

bool XmlPartReader::encrypted(std::size_t count) const {
    return fed_ == 0 && count >= kCipherMagic.size() && buffer_ != nullptr &&
           std::string_view(buffer_, kCipherMagic.size()) == kCipherMagic;
}

bool XmlPartReader::take(std::size_t count, bool last) {
    if (failed()) return false;
    // Checked before parsing, since expat would only call the ciphertext malformed XML.
    if (encrypted(count)) {
        problem_ = formatText(
            translate("LoadProblem",
                      "part /%1 is encrypted (3MF secure content) and cannot be read without its key"),
            {partName_});
        return false;
    }
    fed_ += count;
    if (XML_ParseBuffer(parser_, static_cast<int>(count), last ? 1 : 0) != XML_STATUS_OK) {
        // A handler that called fail() also makes the parse return an error; its message is the
        // one to keep.
        if (!failed()) fail(XML_ErrorString(XML_GetErrorCode(parser_)));
        return false;
    }
    // With the last event at byte 1000, the part is refused once more than 1049576 bytes have been
    // fed.
    if (fed_ - lastEvent_ > kMaxXmlToken) {
        fail(formatText(translate("LoadProblem", "an XML token longer than %1 bytes"),
                        {countText(kMaxXmlToken)}));
        return false;
    }
    return true;
}

void XmlPartReader::fail(const std::string& what) {
    if (failed()) return;
    problem_ = formatText(translate("LoadProblem", "part /%1, line %2: %3"),
                          {partName_, std::to_string(XML_GetCurrentLineNumber(parser_)), what});
    XML_StopParser(parser_, XML_FALSE);
}

void XmlPartReader::sawEvent() {
    const XML_Index at = XML_GetCurrentByteIndex(parser_);
    // expat reports -1 when it has no position, which the cast would turn into a huge offset.
    if (at > 0) lastEvent_ = static_cast<std::uint64_t>(at);
}

void XmlPartReader::onStart(void* self, const char* name, const char** attributes) {
    auto* reader = static_cast<XmlPartReader*>(self);
    reader->sawEvent();
    reader->rootSeen_ = true;
    // expat may still deliver some callbacks after XML_StopParser, so the test keeps them from the
    // subclass.
    if (!reader->failed()) reader->startElement(splitXmlName(name), attributes);
}

void XmlPartReader::onEnd(void* self, const char* name) {
    auto* reader = static_cast<XmlPartReader*>(self);
    reader->sawEvent();
    if (!reader->failed()) reader->endElement(splitXmlName(name));
}

void XmlPartReader::onOther(void* self, const char* /*text*/, int /*length*/) {
    static_cast<XmlPartReader*>(self)->sawEvent();
}

void XmlPartReader::onDoctype(void* self, const char* /*name*/, const char* /*sysid*/, const char* /*pubid*/,
                              int /*internal*/) {
    static_cast<XmlPartReader*>(self)->fail(
        translate("LoadProblem", "a DOCTYPE is not allowed in a 3MF part"));
}

void XmlPartReader::onNamespace(void* self, const char* prefix, const char* uri) {
    auto* reader = static_cast<XmlPartReader*>(self);
    // The root's own declarations come before its start; later ones are of
    // inner elements, which cannot change what the root requires.
    if (reader->rootSeen_) return;
    reader->rootNamespaces_.emplace_back(prefix != nullptr ? prefix : "", uri != nullptr ? uri : "");
}

}  // namespace prismet

// 3MF packages made in code: a small zip writer (stored or deflated entries,
// or deflate data given raw with any stated size) and model part texts.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace prismet::testing {

// One zip entry. With `raw` set, `data` is already raw deflate data and
// `statedSize` is what the headers claim it inflates to.
struct ZipEntry {
    std::string name;
    std::string data;
    bool deflate = true;
    bool raw = false;
    std::uint32_t statedSize = 0;
};

inline void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Raw deflate (no zlib header), as zip stores it. With `flush` the data ends
// on a full flush instead of the final block, so copies of it may follow.
inline std::string deflateRaw(const std::string& data, int flush = Z_FINISH) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

inline std::string zipBytes(const std::vector<ZipEntry>& entries) {
    std::string out;
    std::string central;
    for (const ZipEntry& e : entries) {
        const std::string stored = e.raw || !e.deflate ? e.data : deflateRaw(e.data);
        const std::uint32_t size = e.raw ? e.statedSize : static_cast<std::uint32_t>(e.data.size());
        const auto crc =
            e.raw ? 0u
                  : static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()),
                                                     static_cast<uInt>(e.data.size())));
        const std::uint16_t method = e.raw || e.deflate ? 8 : 0;
        const auto offset = static_cast<std::uint32_t>(out.size());
        std::string common;
        putLe(common, 20, 2);  // version needed
        putLe(common, 0, 2);   // flags
        putLe(common, method, 2);
        putLe(common, 0, 2);     // time
        putLe(common, 0x21, 2);  // date: 1980-01-01
        putLe(common, crc, 4);
        putLe(common, static_cast<std::uint32_t>(stored.size()), 4);
        putLe(common, size, 4);
        putLe(common, static_cast<std::uint32_t>(e.name.size()), 2);
        putLe(common, 0, 2);  // extra field
        putLe(out, 0x04034b50, 4);
        out += common + e.name + stored;
        putLe(central, 0x02014b50, 4);
        putLe(central, 20, 2);  // version made by
        central += common;
        putLe(central, 0, 2);  // comment
        putLe(central, 0, 2);  // disk
        putLe(central, 0, 2);  // internal attributes
        putLe(central, 0, 4);  // external attributes
        putLe(central, offset, 4);
        central += e.name;
    }
    const auto centralAt = static_cast<std::uint32_t>(out.size());
    out += central;
    putLe(out, 0x06054b50, 4);
    putLe(out, 0, 4);  // disk numbers
    putLe(out, static_cast<std::uint32_t>(entries.size()), 2);
    putLe(out, static_cast<std::uint32_t>(entries.size()), 2);
    putLe(out, static_cast<std::uint32_t>(central.size()), 4);
    putLe(out, centralAt, 4);
    putLe(out, 0, 2);  // comment
    return out;
}

inline const std::string kCoreNs = "http://schemas.microsoft.com/3dmanufacturing/core/2015/02";
inline const std::string kProductionNs = "http://schemas.microsoft.com/3dmanufacturing/production/2015/06";

inline std::string relsXml(const std::string& target = "/3D/3dmodel.model") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Target=\"" +
           target +
           "\" Id=\"rel0\" Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>"
           "</Relationships>\n";
}

inline const std::string kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"model\" ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>"
    "</Types>\n";

// A model part: `modelAttributes` go on <model> (a unit, say).
inline std::string modelXml(const std::string& resources, const std::string& build,
                            const std::string& modelAttributes = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model xmlns=\"" + kCoreNs + "\" xmlns:p=\"" +
           kProductionNs + "\" " + modelAttributes + ">\n<resources>\n" + resources +
           "</resources>\n<build>\n" + build + "</build>\n</model>\n";
}

// Vertex lines from "x y z" triples and triangle lines from index triples.
inline std::string meshXml(const std::vector<std::string>& vertices,
                           const std::vector<std::string>& triangles) {
    std::string text = "<mesh><vertices>\n";
    for (const auto& v : vertices) {
        const auto a = v.find(' ');
        const auto b = v.find(' ', a + 1);
        text += "<vertex x=\"" + v.substr(0, a) + "\" y=\"" + v.substr(a + 1, b - a - 1) + "\" z=\"" +
                v.substr(b + 1) + "\"/>\n";
    }
    text += "</vertices><triangles>\n";
    for (const auto& t : triangles) {
        const auto a = t.find(' ');
        const auto b = t.find(' ', a + 1);
        text += "<triangle v1=\"" + t.substr(0, a) + "\" v2=\"" + t.substr(a + 1, b - a - 1) + "\" v3=\"" +
                t.substr(b + 1) + "\"/>\n";
    }
    return text + "</triangles></mesh>\n";
}

// The unit tetrahedron: 4 vertices, 4 triangles, counter-clockwise outside.
inline std::string tetraMesh() {
    return meshXml({"0 0 0", "1 0 0", "0 1 0", "0 0 1"}, {"0 2 1", "0 1 3", "0 3 2", "1 2 3"});
}

inline std::string meshObject(int id, const std::string& type = "model",
                              const std::string& mesh = tetraMesh()) {
    return "<object id=\"" + std::to_string(id) + "\" type=\"" + type + "\">" + mesh + "</object>\n";
}

// An object made of components: (object id, transform or "") pairs.
inline std::string componentsObject(int id, const std::vector<std::pair<int, std::string>>& components,
                                    const std::string& extra = "") {
    std::string text = "<object id=\"" + std::to_string(id) + "\" type=\"model\"><components>\n";
    for (const auto& [object, transform] : components) {
        text += "<component objectid=\"" + std::to_string(object) + "\"" +
                (transform.empty() ? "" : " transform=\"" + transform + "\"") + extra + "/>\n";
    }
    return text + "</components></object>\n";
}

inline std::string item(int objectId, const std::string& transform = "") {
    return "<item objectid=\"" + std::to_string(objectId) + "\"" +
           (transform.empty() ? "" : " transform=\"" + transform + "\"") + "/>\n";
}

// A whole package: the start part at 3D/3dmodel.model and any further entries.
inline std::string packageBytes(const std::string& model, std::vector<ZipEntry> more = {}) {
    std::vector<ZipEntry> entries = {
        {"[Content_Types].xml", kContentTypes}, {"_rels/.rels", relsXml()}, {"3D/3dmodel.model", model}};
    entries.insert(entries.end(), more.begin(), more.end());
    return zipBytes(entries);
}

}  // namespace prismet::testing

namespace prismet::testing {

// A package whose start part opens its model and then runs on in blanks for
// `megabytes` MiB: copies of one fully flushed deflate run of blanks, so a
// few KiB per MiB of inflated text. The headers state the true size.
inline std::string blankBombPackage(std::uint32_t megabytes) {
    const std::string opening = "<?xml version=\"1.0\"?><model xmlns=\"" + kCoreNs + "\"><resources>";
    const std::string run = deflateRaw(std::string(1u << 20, ' '), Z_FULL_FLUSH);
    std::string data = deflateRaw(opening, Z_FULL_FLUSH);
    data.reserve(data.size() + run.size() * megabytes + 16);
    for (std::uint32_t i = 0; i < megabytes; ++i) data += run;
    data += deflateRaw("");  // the final, empty block
    const auto stated = static_cast<std::uint32_t>(opening.size() + (std::uint64_t{megabytes} << 20));
    return zipBytes({{"[Content_Types].xml", kContentTypes},
                     {"_rels/.rels", relsXml()},
                     {"3D/3dmodel.model", data, true, true, stated}});
}

}  // namespace prismet::testing

namespace prismet::testing {

// A lattice cell of 20 beams: the edges of a 10 mm cube, and struts from
// its corners to a centre node, tapered and with rounded, flat and mixed
// ends; a ball at every node.
inline std::string latticeCellPackage() {
    const int corners[8][3] = {{0, 0, 0},  {10, 0, 0},  {10, 10, 0},  {0, 10, 0},
                               {0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}};
    std::string mesh = "<mesh><vertices>";
    for (const auto& c : corners) {
        mesh += "<vertex x=\"" + std::to_string(c[0]) + "\" y=\"" + std::to_string(c[1]) + "\" z=\"" +
                std::to_string(c[2]) + "\"/>";
    }
    mesh += "<vertex x=\"5\" y=\"5\" z=\"5\"/></vertices>";
    mesh += "<b:beamlattice minlength=\"0.01\" radius=\"0.6\" ballmode=\"all\" ballradius=\"1\"><b:beams>";
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : edges) {
        mesh += "<b:beam v1=\"" + std::to_string(e[0]) + "\" v2=\"" + std::to_string(e[1]) + "\"/>";
    }
    const char* caps[4] = {"sphere", "butt", "hemisphere", "butt"};
    for (int c = 0; c < 8; ++c) {
        mesh += "<b:beam v1=\"8\" v2=\"" + std::to_string(c) + "\" r1=\"1.2\" r2=\"0.4\" cap2=\"" +
                caps[c % 4] + "\"/>";
    }
    mesh += "</b:beams></b:beamlattice></mesh>";
    return packageBytes(
        modelXml("<object id=\"1\" type=\"model\">" + mesh + "</object>\n", item(1),
                 "xmlns:b=\"http://schemas.microsoft.com/3dmanufacturing/beamlattice/2017/02\" "
                 "requiredextensions=\"b\""));
}

}  // namespace prismet::testing

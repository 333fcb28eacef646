// Reading a beam lattice's elements and turning them into triangles once
// the lattice ends, when every beam and ball is known.
#include "readers/three_mf_lattice.h"

#include <cmath>

#include "model/load_problem.h"
#include "platform/translation.h"
#include "readers/three_mf_values.h"
#include "readers/three_mf_xml.h"

namespace prismet {

namespace {

// The fewest triangles a beam or a ball can bring: what is still to come is
// held to the part's budget before it is kept.
constexpr std::uint64_t kFewestBeamTriangles = 4 * kLatheSides - 4;

// An attribute of the lattice's own or of the balls' namespace, or none.
const char* ballAttribute(const char** attributes, std::string_view local) {
    // The lattice's own attribute wins when both are present.
    if (const char* value = xmlAttribute(attributes, local)) return value;
    return xmlAttribute(attributes, local, kBallsNamespace);
}

std::string notPositive(std::string_view what, const char* value) {
    return formatText(translate("LoadProblem", "%1 \"%2\" is not a positive number"),
                      {what, shownValue(value)});
}

// An optional positive number; `out` keeps its value when it is absent.
std::string optionalPositive(const char* value, std::string_view what, double& out) {
    // An absent value is a success, so callers put the default into `out` beforehand. As in the
    // other helpers here, an empty string means no problem.
    if (value != nullptr && !readPositive3mf(value, out)) return notPositive(what, value);
    return {};
}

// Sets `out` only for one of the three words, matched exactly after trimming. An absent attribute
// leaves it alone, so `out` must already hold the default.
std::string readCap(const char* value, std::string_view what, BeamCap& out) {
    if (value == nullptr) return {};
    const std::string_view v = trimmed(value);
    if (v == "sphere") {
        out = BeamCap::sphere;
    } else if (v == "hemisphere") {
        out = BeamCap::hemisphere;
    } else if (v == "butt") {
        out = BeamCap::butt;
    } else {
        return formatText(translate("LoadProblem", "%1 \"%2\" is none of sphere, hemisphere and butt"),
                          {what, shownValue(value)});
    }
    return {};
}

// A vertex index of the object's mesh.
std::string readIndex(const char* value, std::string_view what, const LatticeMesh& mesh, std::uint32_t& out) {
    // Indices are relative to the object, whose vertices start at vertexBegin in the shared list.
    // With 8 vertices, 0 to 7 pass and 8 is refused.
    const std::uint64_t count = mesh.vertices.size() - mesh.vertexBegin;
    std::uint64_t index = 0;
    if (value == nullptr) return formatText(translate("LoadProblem", "a %1 needs a vertex index"), {what});
    if (!readInteger3mf(value, index)) {
        return formatText(translate("LoadProblem", "a %1 names vertex \"%2\", which is no index"),
                          {what, shownValue(value)});
    }
    if (index >= count) {
        return formatText(
            translate("LoadProblem",
                      "a %1 names vertex %2, but the object has only %3 vertices (counted from 0)"),
            {what, std::to_string(index), countText(count)});
    }
    out = static_cast<std::uint32_t>(index);
    return {};
}

}  // namespace

// Reads the defaults that addBeam(), addBall() and finish() fall back on, so it has to succeed
// before them. minlength and radius are required, the rest optional. `clipped` is set only on
// success.
std::string LatticeReader::open(const char** attributes, bool& clipped) {
    const char* minLength = xmlAttribute(attributes, "minlength");
    if (minLength == nullptr) return translate("LoadProblem", "the beam lattice needs a minlength");
    if (!readPositive3mf(minLength, minLength_)) return notPositive("minlength", minLength);
    const char* radius = xmlAttribute(attributes, "radius");
    if (radius == nullptr) return translate("LoadProblem", "the beam lattice needs a radius");
    if (!readPositive3mf(radius, radius_)) return notPositive("radius", radius);
    if (std::string cause = readCap(xmlAttribute(attributes, "cap"), "cap", cap_); !cause.empty())
        return cause;
    if (const char* mode = ballAttribute(attributes, "ballmode")) {
        const std::string_view m = trimmed(mode);
        if (m == "none") {
            ballMode_ = BallMode::none;
        } else if (m == "mixed") {
            ballMode_ = BallMode::mixed;
        } else if (m == "all") {
            ballMode_ = BallMode::all;
        } else {
            return formatText(translate("LoadProblem", "ballmode \"%1\" is none of none, mixed and all"),
                              {shownValue(mode)});
        }
    }
    // A local takes the number so that ballRadius_ stays unset when the attribute is absent;
    // addBalls() tells the two cases apart.
    double ballRadius = 0;
    if (const char* value = ballAttribute(attributes, "ballradius")) {
        if (!readPositive3mf(value, ballRadius)) return notPositive("ballradius", value);
        ballRadius_ = ballRadius;
    }
    const char* clipping = xmlAttribute(attributes, "clippingmode");
    // Tells the caller that the lattice asks for clipping; an absent mode counts as "none". The
    // beams and balls made here are not cut.
    clipped = clipping != nullptr && trimmed(clipping) != "none";
    return {};
}

// Checks whether so many more vertices and triangles still fit; reaching a limit exactly is
// allowed. Vertices are counted from the object's vertexBegin, triangles over the whole list, so
// those of earlier objects in it count too.
std::string LatticeReader::room(const LatticeMesh& mesh, std::uint64_t vertices,
                                std::uint64_t triangles) const {
    if (mesh.vertices.size() - mesh.vertexBegin + vertices > mesh.maxVertices) {
        return formatText(translate("LoadProblem", "its beam lattice makes more than %1 vertices"),
                          {countText(mesh.maxVertices)});
    }
    if (mesh.triangles.size() + triangles > mesh.maxTriangles) {
        return formatText(translate("LoadProblem", "more than %1 triangles in one part"),
                          {countText(mesh.maxTriangles)});
    }
    return {};
}

// Checks one beam and keeps it for finish(); nothing is added to the mesh yet. The beam is stored
// only after every attribute has passed, so a refused one leaves no trace.
std::string LatticeReader::addBeam(const char** attributes, const LatticeMesh& mesh) {
    // The least that all kept elements and this one will need: 28 triangles for a beam with two
    // butt ends (16 around, 6 for each end) and 48 for a ball. With one beam and one ball kept, a
    // second beam asks for 2 * 28 + 48 = 104. This bounds the kept lists while reading; vertices
    // are weighed in finish().
    const std::uint64_t waiting =
        (beams_.size() + 1) * kFewestBeamTriangles + balls_.size() * ballCounts().triangles;
    if (std::string cause = room(mesh, 0, waiting); !cause.empty()) return cause;
    Beam beam;
    const std::string beamWord = translate("LoadProblem", "beam");
    if (std::string cause = readIndex(xmlAttribute(attributes, "v1"), beamWord, mesh, beam.v1);
        !cause.empty())
        return cause;
    if (std::string cause = readIndex(xmlAttribute(attributes, "v2"), beamWord, mesh, beam.v2);
        !cause.empty())
        return cause;
    // r2 defaults to r1, r1 to the lattice's radius.
    beam.r1 = radius_;
    if (std::string cause = optionalPositive(xmlAttribute(attributes, "r1"), "r1", beam.r1); !cause.empty())
        return cause;
    // Must follow the reading of r1: with a lattice radius of 2 and r1="1", an absent r2 becomes
    // 1, not 2.
    beam.r2 = beam.r1;
    if (std::string cause = optionalPositive(xmlAttribute(attributes, "r2"), "r2", beam.r2); !cause.empty())
        return cause;
    // Both ends start from the lattice's cap, which cap1 and cap2 then override separately.
    beam.cap1 = beam.cap2 = cap_;
    if (std::string cause = readCap(xmlAttribute(attributes, "cap1"), "cap1", beam.cap1); !cause.empty())
        return cause;
    if (std::string cause = readCap(xmlAttribute(attributes, "cap2"), "cap2", beam.cap2); !cause.empty())
        return cause;
    beams_.push_back(beam);
    return {};
}

// Keeps a ball for addBalls(), under the same budget as addBeam(). Its radius may stay unset,
// since whether one is needed depends on the ball mode and on the beams, known only at the end.
std::string LatticeReader::addBall(const char** attributes, const LatticeMesh& mesh) {
    const std::uint64_t waiting =
        beams_.size() * kFewestBeamTriangles + (balls_.size() + 1) * ballCounts().triangles;
    if (std::string cause = room(mesh, 0, waiting); !cause.empty()) return cause;
    Ball ball;
    if (std::string cause = readIndex(xmlAttribute(attributes, "vindex"), translate("LoadProblem", "ball"),
                                      mesh, ball.vertex);
        !cause.empty())
        return cause;
    double radius = 0;
    const char* r = xmlAttribute(attributes, "r");
    if (r != nullptr) {
        if (!readPositive3mf(r, radius)) return notPositive("r", r);
        ball.radius = radius;
    }
    balls_.push_back(ball);
    return {};
}

// Appends the triangles of the kept beams, then those of the balls. `mesh` is const, yet its lists
// grow here, and whatever was appended before a cause is returned stays in them. The kept indices
// were checked when read, so the object's vertices must still be there.
std::string LatticeReader::finish(const LatticeMesh& mesh, LatticeAdded& added) {
    // Marks the vertices where a drawn beam ends, needed in mode all only; in the other modes it
    // is empty, which the code below and addBalls() test for. Its size is taken before any beam
    // adds vertices, so it covers just the ones that beams and balls can name.
    std::vector<bool> beamEnds(ballMode_ == BallMode::all ? mesh.vertices.size() - mesh.vertexBegin : 0);
    for (const Beam& b : beams_) {
        BeamShape shape{mesh.vertices[mesh.vertexBegin + b.v1],
                        mesh.vertices[mesh.vertexBegin + b.v2],
                        b.r1,
                        b.r2,
                        b.cap1,
                        b.cap2};
        // These refer to the copies in `shape`, not to the mesh, so they stay valid when appending
        // moves the vertices.
        const Point3mf& p = shape.from;
        const Point3mf& q = shape.to;
        // Shorter beams are left out, as the lattice's minlength asks; a
        // length that is not a number is no length either.
        if (!(std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]) >= minLength_)) continue;
        // The caps decide the size: two butt ends give 16 vertices and 28 triangles, two rounded
        // ones 34 and 64. The exact counts are checked before appending, so a beam is added whole
        // or not at all.
        const LatheCounts counts = beamCounts(shape);
        if (std::string cause = room(mesh, counts.vertices, counts.triangles); !cause.empty()) return cause;
        appendBeam(shape, static_cast<std::uint32_t>(mesh.vertices.size() - mesh.vertexBegin), mesh.vertices,
                   mesh.triangles);
        ++added.beams;
        added.triangles += counts.triangles;
        // Reached only by beams that were drawn: one left out for its length brings no balls in
        // mode all.
        if (!beamEnds.empty()) beamEnds[b.v1] = beamEnds[b.v2] = true;
    }
    return addBalls(mesh, beamEnds, added);
}

// Works out which balls are wanted, then appends them. In mode none it returns before looking at
// any, so a ball without a radius is no problem there.
std::string LatticeReader::addBalls(const LatticeMesh& mesh, const std::vector<bool>& beamEnds,
                                    LatticeAdded& added) {
    if (ballMode_ == BallMode::none) return {};
    // Mode all: a ball at every end of a beam, of the radius its <ball>
    // gives, else the lattice's; mode mixed: only where a <ball> is.
    std::vector<std::optional<double>> radii(beamEnds.size());
    std::vector<Ball> wanted;
    for (const Ball& ball : balls_) {
        if (ballMode_ == BallMode::all) {
            // A ball at a vertex where no drawn beam ends is dropped. Of several at one vertex the
            // last with a radius counts; one without does not clear an earlier radius.
            if (beamEnds[ball.vertex] && ball.radius) radii[ball.vertex] = ball.radius;
        } else {
            wanted.push_back(ball);
        }
    }
    // Runs in mode all only, as `beamEnds` is empty otherwise. It gives one ball for each marked
    // vertex, however many beams meet there, while mode mixed keeps every ball listed.
    for (std::uint32_t v = 0; v < beamEnds.size(); ++v) {
        if (beamEnds[v]) wanted.push_back({v, radii[v]});
    }
    const LatheCounts counts = ballCounts();
    for (const Ball& ball : wanted) {
        // Only balls about to be drawn need a radius, their own or the lattice's.
        if (!ball.radius && !ballRadius_) {
            return formatText(
                translate("LoadProblem", "the ball at vertex %1 has no r, and the lattice no ballradius"),
                {std::to_string(ball.vertex)});
        }
        if (std::string cause = room(mesh, counts.vertices, counts.triangles); !cause.empty()) return cause;
        // A copy: appending may move the vertices.
        const Point3mf centre = mesh.vertices[mesh.vertexBegin + ball.vertex];
        // The first index is taken anew for each ball and counts from the object's first vertex,
        // as its other triangle indices do.
        appendBall(centre, ball.radius ? *ball.radius : *ballRadius_,
                   static_cast<std::uint32_t>(mesh.vertices.size() - mesh.vertexBegin), mesh.vertices,
                   mesh.triangles);
        added.triangles += counts.triangles;
    }
    return {};
}

}  // namespace prismet

#!/usr/bin/env bash
# Writes the small seed corpora of the fuzz harnesses into fuzz/<harness>/.
# Run by hand when the seeds should change; the seeds are committed.
set -euo pipefail
cd "$(dirname "$0")"

rm -rf binary_stl ascii_stl float_text obj_text wavefront_obj settings draw three_mf
mkdir -p binary_stl ascii_stl float_text obj_text wavefront_obj settings draw three_mf

# Little-endian bytes of a 32-bit integer, as printf escapes.
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
# A float given by its IEEE bits.
f32() { le32 "$1"; }

ZERO=$(f32 0)
ONE=$(f32 0x3f800000)
NAN=$(f32 0x7fc00000)
INF=$(f32 0x7f800000)
# One binary facet record: normal, three corners, attribute word.
record() { printf '%s' "$ZERO$ZERO$ZERO$1$2$3$4$5$6$7$8$9"'\x00\x00'; }
header() { head -c 80 /dev/zero | tr '\0' "$1"; }

triangle=$(record "$ZERO" "$ZERO" "$ZERO" "$ONE" "$ZERO" "$ZERO" "$ZERO" "$ONE" "$ZERO")
{ header h; printf "$(le32 1)"; printf "$triangle"; } > binary_stl/one_facet
{ header h; printf "$(le32 2)"; printf "$triangle"; printf "$(record "$ONE" "$ONE" "$ZERO" "$ONE" "$ZERO" "$ZERO" "$ZERO" "$ONE" "$ZERO")"; } > binary_stl/two_facets
{ header h; printf "$(le32 0)"; } > binary_stl/zero_facets
{ header h; printf "$(le32 1000)"; printf "$triangle"; } > binary_stl/count_too_large
{ header h; printf "$(le32 -1)"; printf "$triangle"; } > binary_stl/negative_count
{ header h; printf "$(le32 1)"; printf "$(record "$NAN" "$ZERO" "$INF" "$ONE" "$NAN" "$ZERO" "$ZERO" "$ONE" "$INF")"; } > binary_stl/nan_and_infinity
header s > binary_stl/header_only

facet() { printf 'facet normal 0 0 1\n outer loop\n  vertex %s\n  vertex 1 0 0\n  vertex 0 1 0\n endloop\nendfacet\n' "${1:-0 0 0}"; }
{ printf 'solid cube\n'; facet; printf 'endsolid cube\n'; } > ascii_stl/one_facet
{ printf 'SOLID UP\r\n'; facet "1e0 -2.5E-3 +3" | sed 's/$/\r/' | tr 'a-z' 'A-Z'; printf 'END SOLID\r\n'; } > ascii_stl/upper_case_crlf
{ printf 'solid many\n'; for _ in $(seq 12); do facet; done; printf 'vertx\n'; } > ascii_stl/late_error
{ printf 'solid short\n'; facet; } > ascii_stl/no_endsolid
printf 'solid\n' > ascii_stl/name_only
{ printf 'solid a\n'; facet; printf 'endsolid a\nsolid b\n'; facet; printf 'endsolid\nsolid empty\nendsolid\njunk\n'; } > ascii_stl/several_solids

printf '# a triangle\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n' > obj_text/triangle
printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 1\nf 00 01 02\nf 0x1 0x2 0x3\nv 5 5 5\nf 3 2 1\n' > obj_text/octal_hex_late_vertex
printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' > obj_text/counted_from_one
printf 'v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 0 -1 2\r\n' > obj_text/negative_index

cube='v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n'
printf "# cube\nmtllib c.mtl\no cube\n${cube}vt 0 0\nvn 0 0 1\ns off\nusemtl a\nf 1/1/1 4/1/1 3/1/1 2/1/1\nf 5//1 6//1 7//1 8//1\nf 1/1 2/1 6/1 5/1\n" > wavefront_obj/cube_corner_forms
printf "${cube}f -8 -7 -6 -5\ng back\nf -4 -3 -2\r\nf -1 -2 -3 -4\r\n" > wavefront_obj/negative_crlf
printf 'v 0 0 0 1 0 0\nv 1 \\\n0 0\nv 0 1 0 # third\nf 1 2 \\\n 3\nf 1 2\nf 3 2 1 3 2 1\nl 1 2\np 3\n' > wavefront_obj/joins_comments_short_faces
printf "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n" > wavefront_obj/index_not_yet_read
printf "v +1.5 -.5 1e3\nv 0x1p-1 nan inf\nv 1 2\n" > wavefront_obj/number_forms
# A point cloud with normals and no faces, and texts in other encodings.
cloud='# scan\nv -1 0 2\nvn 0 0 1\nv 3 4 5\nvn 0 1 0\nvt 0.5 0.5\nv 0 -2 1\n'
utf16le() { printf '\xff\xfe'; printf "$1" | iconv -f UTF-8 -t UTF-16LE; }
printf "$cloud" > wavefront_obj/point_cloud
printf '\xef\xbb\xbfv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' > wavefront_obj/utf8_mark
utf16le '# W\xc3\xbcrfel \xf0\x9f\x98\x80\nv 0 0 0\nv 1 0 0\nv 0 1 0\r\nf 1//1 2//1 3//1\n' > wavefront_obj/utf16le_mark
{ printf '\xfe\xff'; printf "$cloud" | iconv -f UTF-8 -t UTF-16BE; } > wavefront_obj/utf16be_mark_cloud
{ printf '\xff\xfe\x00\x00'; printf 'v 0 0 0\nf 1 1 1\n' | iconv -f UTF-8 -t UTF-32LE; } > wavefront_obj/utf32le_mark
printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' | iconv -f UTF-8 -t UTF-16LE > wavefront_obj/utf16le_no_mark
{ utf16le 'v 0 0 0\nv 1 '; printf '\x00\xdc'; printf ' 0 0\n' | iconv -f UTF-8 -t UTF-16LE; } > wavefront_obj/utf16_lone_surrogate
{ utf16le 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n'; printf '\n'; } > wavefront_obj/utf16_odd_bytes
printf "$cloud" > obj_text/point_cloud
printf '\xef\xbb\xbfv 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n' > obj_text/utf8_mark_list
utf16le 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 2 1\n' > obj_text/utf16le_mark_list

# The default block as the program writes it; the settings harness lays odd
# inputs over a default block, even ones are the file as it stands.
defaults="0.53a\0\0\0$(le32 0)$(le32 1)$(le32 1)$(le32 0)$(le32 1)"
printf '\x00'"$defaults" > settings/short_file
{ printf '\x01'; head -c 400 /dev/zero; } > settings/zero_values
{ printf '\x01'; head -c 872 /dev/zero | tr '\0' '\377'; } > settings/all_ones
{ printf '\x00'; head -c 880 /dev/zero; } > settings/wrong_version

# Draw inputs: window size, painting options, angles, zoom, the solid, then
# the framing (the _centre seeds end in ones: centre framing).
printf '\x40\x01\xf0\x00\x03\x03\x01\xd8\x2d\x00\x1e\x00\x00\x00\x10\x00\x08\x0c\x00\x00\x00\x0a\x00\x00\x00\x0a\x00\x0a\x0a\x00\x00\x00\x0a\x00\x0a\x00\x0a\x0a\x0a\x0a\x0a\x0a\x00\x02\x03\x01\x04\x05\x06\x07\x02\x00\x04\x06\x01\x05\x07\x03' > draw/cube_like
printf '\x40\x01\xf0\x00\x03\x03\x01\xd8\x2d\x00\x1e\x00\x00\x00\x10\x00\x08\x0c\x00\x00\x00\x0a\x00\x00\x00\x0a\x00\x0a\x0a\x00\x00\x00\x0a\x00\x0a\x00\x0a\x0a\x0a\x0a\x0a\x0a\x00\x02\x03\x01\x04\x05\x06\x07\x02\x00\x04\x06\x01\x05\x07\x03\x01\x01\x01\x01\x01\x01\x01\x01' > draw/cube_like_centre
# The same solid in the tallest and the widest window (top bit of a size word).
printf '\xc8\x00\xff\xff\x03\x03\x01\xd8\x2d\x00\x1e\x00\x00\x00\x10\x00\x08\x0c\x00\x00\x00\x0a\x00\x00\x00\x0a\x00\x0a\x0a\x00\x00\x00\x0a\x00\x0a\x00\x0a\x0a\x0a\x0a\x0a\x0a\x00\x02\x03\x01\x04\x05\x06\x07\x02\x00\x04\x06\x01\x05\x07\x03' > draw/tall_window
printf '\xff\xff\x64\x00\x03\x03\x01\xd8\x2d\x00\x1e\x00\x00\x00\x10\x00\x08\x0c\x00\x00\x00\x0a\x00\x00\x00\x0a\x00\x0a\x0a\x00\x00\x00\x0a\x00\x0a\x00\x0a\x0a\x0a\x0a\x0a\x0a\x00\x02\x03\x01\x04\x05\x06\x07\x02\x00\x04\x06\x01\x05\x07\x03' > draw/wide_window
printf '\x01\x00\x01\x00\x01\x02\x00\x80\x00\x00\x00\x00\x00\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x02' > draw/tiny_window
printf '\xff\x00\xff\x00\x01\x01\x00\xff\x00\x00\x00\x00\x00\x00\xff\x01\x00\x00\x00\x00\xc0\x7f\x00\x00\x80\x7f\x00\x00\x80\xff\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x01\x02' > draw/raw_nan_inf
printf '\xff\x00\xff\x00\x01\x01\x00\xff\x00\x00\x00\x00\x00\x00\xff\x01\x00\x00\x00\x00\xc0\x7f\x00\x00\x80\x7f\x00\x00\x80\xff\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x01\x02\x01\x01\x01\x01\x01\x01\x01\x01' > draw/raw_nan_inf_centre

# 3MF: a leading even byte, then the start part (and after a line "===="
# a second model part), packed by the harness; an odd byte, then a whole
# archive, deflated here.
core='xmlns="http://schemas.microsoft.com/3dmanufacturing/core/2015/02"'
prod='xmlns:p="http://schemas.microsoft.com/3dmanufacturing/production/2015/06"'
tetra='<mesh><vertices><vertex x="0" y="0" z="0"/><vertex x="1" y="0" z="0"/><vertex x="0" y="1" z="0"/><vertex x="0" y="0" z="1"/></vertices><triangles><triangle v1="0" v2="2" v3="1"/><triangle v1="0" v2="1" v3="3"/><triangle v1="0" v2="3" v3="2"/><triangle v1="1" v2="2" v3="3"/></triangles></mesh>'
model() { printf '<?xml version="1.0" encoding="UTF-8"?>\n<model %s %s unit="%s"><resources>%s</resources><build>%s</build></model>\n' "$core" "$prod" "$1" "$2" "$3"; }
{ printf '\x00'; model millimeter "<object id=\"1\" type=\"model\">$tetra</object>" '<item objectid="1" transform="1 0 0 0 1 0 0 0 1 10 20 30"/>'; } > three_mf/one_item
{ printf '\x00'; model inch "<object id=\"1\" type=\"model\">$tetra</object><object id=\"2\" type=\"support\">$tetra</object><object id=\"3\" type=\"model\"><components><component objectid=\"1\" transform=\"0 1 0 -1 0 0 0 0 1 5 0 0\"/><component objectid=\"2\"/></components></object>" '<item objectid="3"/><item objectid="1"/><item objectid="2" transform="2 0 0 0 2 0 0 0 2 0 0 0"/>'; } > three_mf/components_and_support
{ printf '\x00'; model millimeter '<object id="2" type="model"><components><component objectid="1" p:path="/3D/other.model" transform="1 0 0 0 1 0 0 0 1 0 0 9"/></components></object>' '<item objectid="2"/>'; printf '\n====\n'; model millimeter "<object id=\"1\" type=\"solidsupport\">$tetra</object>" ''; } > three_mf/production_path
{ printf '\x00'; model millimeter '<object id="1" type="model"><components><component objectid="2"/></components></object><object id="2" type="model"><components><component objectid="1"/></components></object>' '<item objectid="1"/>'; } > three_mf/component_cycle
{ printf '\x00'; model millimeter "<object id=\"1\">$tetra</object>" '<item objectid="7"/>'; } > three_mf/missing_object
python3 - "$core" "$tetra" <<'PY'
import sys, zipfile
core, tetra = sys.argv[1], sys.argv[2]
rels = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Target="/3D/3dmodel.model" Id="rel0" Type="http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel"/></Relationships>')
model = f'<?xml version="1.0"?><model {core}><resources><object id="1">{tetra}</object></resources><build><item objectid="1"/></build></model>'
with zipfile.ZipFile('three_mf/archive.zip', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('_rels/.rels', rels)
    z.writestr('3D/3dmodel.model', model)
data = open('three_mf/archive.zip', 'rb').read()
open('three_mf/deflated_archive', 'wb').write(b'\x01' + data)
PY
rm three_mf/archive.zip

# 3MF classes the reader refuses or warns about, and a beam lattice.
lattice='xmlns:b="http://schemas.microsoft.com/3dmanufacturing/beamlattice/2017/02"'
part() { printf '<?xml version="1.0"?>\n<model %s %s %s>%s</model>\n' "$core" "$lattice" "$1" "$2"; }
{ printf '\x00'; part 'requiredextensions="b"' "<resources><object id=\"1\" type=\"model\"><mesh><vertices><vertex x=\"0\" y=\"0\" z=\"0\"/><vertex x=\"9\" y=\"0\" z=\"0\"/><vertex x=\"0\" y=\"9\" z=\"0\"/></vertices><b:beamlattice minlength=\"0.1\" radius=\"1\" ballmode=\"mixed\" ballradius=\"2\" cap=\"butt\"><b:beams><b:beam v1=\"0\" v2=\"1\" r1=\"1\" r2=\"2\" cap2=\"sphere\"/><b:beam v1=\"1\" v2=\"2\"/><b:beam v1=\"2\" v2=\"0\" cap1=\"hemisphere\"/></b:beams><b:balls><b:ball vindex=\"0\"/><b:ball vindex=\"2\" r=\"3\"/></b:balls></b:beamlattice></mesh></object>$(printf '<object id="2">%s</object>' "$tetra")</resources><build><item objectid=\"1\"/><item objectid=\"2\" transform=\"1 0 0 0 1 0 0 0 1 0 0 5\"/></build>"; } > three_mf/beam_lattice
{ printf '\x00'; part '' "<resources><object id=\"1\"><mesh><vertices><vertex x=\"-3\" y=\"0\" z=\"0\"/></vertices><triangles/></mesh></object><object id=\"2\">$tetra</object></resources><build><item objectid=\"1\"/><item objectid=\"2\"/></build>"; } > three_mf/vertices_without_triangles
{ printf '\x00'; part '' "<resources><object id=\"1\">$tetra</object></resources><build><item objectid=\"1\"/></build><build/>"; } > three_mf/second_build
{ printf '\x00'; part '' "<resources><object id=\"1\">$tetra<mesh/></object><object id=\"2\"><components/></object><object id=\"3\"/></resources><build/>"; } > three_mf/second_mesh_empty_objects
{ printf '\x00'; part 'unit="parsec"' ''; } > three_mf/empty_model_odd_unit
{ printf '\x00'; part 'xmlns:s="http://schemas.microsoft.com/3dmanufacturing/slice/2015/07" requiredextensions="s q"' "<resources><object id=\"1\">$tetra</object></resources><build><item objectid=\"1\"/></build>"; } > three_mf/unread_extensions
python3 - "$core" "$tetra" <<'PY'
import sys, zipfile
core, tetra = sys.argv[1], sys.argv[2]
start = 'http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel'
def rels(*targets):
    return ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            + ''.join(f'<Relationship Target="{t}" Id="rel{i}" Type="{start}"/>' for i, t in enumerate(targets)) + '</Relationships>')
model = f'<?xml version="1.0"?><model {core}><resources><object id="1">{tetra}</object></resources><build><item objectid="1"/></build></model>'
def archive(name, entries):
    with zipfile.ZipFile('three_mf/archive.zip', 'w', zipfile.ZIP_DEFLATED) as z:
        for entry, data in entries:
            # A fixed date, so that the seeds do not change when written again.
            z.writestr(zipfile.ZipInfo(entry, date_time=(1980, 1, 1, 0, 0, 0)), data)
    open('three_mf/' + name, 'wb').write(b'\x01' + open('three_mf/archive.zip', 'rb').read())
import warnings
warnings.simplefilter('ignore')  # zipfile warns about the duplicate name, which is the point
archive('two_entries_of_one_name', [('_rels/.rels', rels('/3D/3dmodel.model')), ('3D/3dmodel.model', model), ('3D/3dmodel.model', model.replace('objectid="1"', 'objectid="1" transform="2 0 0 0 2 0 0 0 2 0 0 0"'))])
archive('two_start_parts', [('_rels/.rels', rels('/3D/3dmodel.model', '/3D/other.model')), ('3D/3dmodel.model', model), ('3D/other.model', model)])
archive('encrypted_part', [('_rels/.rels', rels('/3D/3dmodel.model')), ('3D/3dmodel.model', b'%3McF\x00\x00\x00\x0c\x00\x00\x00' + bytes(range(64)))])
archive('names_differing_in_case', [('_rels/.rels', rels('/3D/3dmodel.model')), ('3D/3dmodel.model', model), ('3D/3DModel.model', model)])
PY
rm three_mf/archive.zip

# Numbers in the forms the scanners must agree on, and near misses.
printf '0 -0 1.5 -2.25e-3 .5 5. 00012 1e38 3.4028236e38 1e39 1e-46 1.4e-45 16777217\n' > float_text/decimal
printf '+1 0x1.8p1 -0X10 inf -Infinity nan(abc) NAN 1e 1.5e+ 1,5 - . e5 .e1 1e5x\n' > float_text/other_forms
printf '%s\n' "0.$(printf '1%.0s' $(seq 120))" "$(printf '9%.0s' $(seq 79))e-40" > float_text/long_digits

echo "seeds written: $(find binary_stl ascii_stl float_text obj_text wavefront_obj settings draw three_mf -type f | wc -l)"

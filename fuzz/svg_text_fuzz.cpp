// Texts in SVG pictures: whatever the bytes, the picture parses as XML. A cp1252 text reads
// back as its UTF-8 without the controls XML cannot hold; any other bytes given as UTF-8 read
// back as what escaping them again gives the same escaped text for.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_require.h"
#include "platform/svg_canvas.h"
#include "platform/text_encoding.h"
#include "platform/xml_text.h"

namespace {

using namespace zepo;
using fuzz::require;

class FixedMeasure : public FontMeasure {
public:
    const FontFace& face(const LogFont&) const override { return m_face; }
    int textWidth(const FontFace&, Cp1252View text) const override { return 7 * int(text.size()); }

private:
    FontFace m_face{"Liberation Sans", 13, 400, false, false, false, false, {16, 13, 3, 7, 7, 0}};
};

/// The parsed document, or null when the bytes are no XML.
xmlDocPtr parse(const std::string& xml) {
    return xmlReadMemory(xml.data(), int(xml.size()), "fuzz.svg", nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

std::string contentOf(xmlNodePtr node) {
    xmlChar* text = xmlNodeGetContent(node);
    std::string s = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return s;
}

/// The first element named name below node, depth first.
xmlNodePtr findElement(xmlNodePtr node, std::string_view name) {
    for (xmlNodePtr n = node; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(n->name)) return n;
        if (xmlNodePtr below = findElement(n->children, name)) return below;
    }
    return nullptr;
}

void cp1252Text(std::string_view bytes) {
    FixedMeasure measure;
    SvgCanvas canvas(DeviceSize{}, 100, 100, measure, Cp1252View(bytes));
    canvas.setClipRect(Rect{0, 0, 50, 50});
    canvas.textOut(10, 20, Cp1252View(bytes));
    const std::string svg = canvas.document();
    xmlDocPtr doc = parse(svg);
    require(doc != nullptr);
    std::string expected;
    for (char c : cp1252ToUtf8(Cp1252View(bytes)))
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            expected += c;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    const xmlNodePtr title = findElement(root, "title");
    require(title && contentOf(title) == expected);
    if (!bytes.empty()) {
        const xmlNodePtr text = findElement(root, "text");
        require(text && contentOf(text) == expected);
    }
    xmlFreeDoc(doc);
}

void utf8Text(std::string_view bytes) {
    std::string escaped;
    appendXmlText(escaped, Utf8View(bytes));
    const std::string xml = "<t a=\"" + escaped + "\">" + escaped + "</t>";
    xmlDocPtr doc = parse(xml);
    require(doc != nullptr);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    const std::string content = contentOf(root);
    xmlChar* attribute = xmlGetProp(root, reinterpret_cast<const xmlChar*>("a"));
    require(attribute != nullptr);
    require(content == reinterpret_cast<const char*>(attribute));
    xmlFree(attribute);
    std::string again;
    appendXmlText(again, Utf8View(content));
    require(again == escaped);
    xmlFreeDoc(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The first byte chooses how the rest is taken.
    if (data[0] & 1)
        utf8Text(bytes);
    else
        cp1252Text(bytes);
    return 0;
}

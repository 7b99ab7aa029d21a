/*
 * Walks the text once from one '<' to the next and returns a message at the first fault, so later
 * faults show only after that one is mended. Open elements are kept on a stack, which pairs the
 * closing tags and tells when the root has ended. Text between tags is ignored. The function keeps
 * no state between calls, and being inline it can be included by several sources.
 */
#pragma once

// A strict little reader for the game's SVG pictures: well-formed tags, a root
// <svg> with a size, and only what the built-in rasteriser of SDL2_image draws
// (no text, filters, masks, clip paths, stylesheets or embedded images).

#include <set>
#include <string>
#include <vector>

namespace art {

// Empty when the text is a simple SVG; otherwise what is wrong with it.
inline std::string CheckSvg(const std::string& text) {
    static const std::set<std::string> kForbidden = {"text", "tspan", "textPath", "filter", "mask", "clipPath", "style",
                                                     "image", "foreignObject", "script", "pattern", "symbol", "marker",
                                                     "use", "switch"};
    std::vector<std::string> stack;
    bool sawRoot = false;
    size_t i = 0, n = text.size();
    while (i < n) {
        size_t lt = text.find('<', i);
        if (lt == std::string::npos) break;
        // Comments are skipped whole before any tag is read, so quotes and '<' inside them do no
        // harm.
        if (text.compare(lt, 4, "<!--") == 0) {
            size_t e = text.find("-->", lt + 4);
            if (e == std::string::npos) return "unterminated comment";
            i = e + 3;
            continue;
        }
        if (text.compare(lt, 2, "<?") == 0) {
            size_t e = text.find("?>", lt + 2);
            if (e == std::string::npos) return "unterminated declaration";
            i = e + 2;
            continue;
        }
        // Must come after the comment test, since "<!--" begins with "<!" too.
        if (text.compare(lt, 2, "<!") == 0) return "DOCTYPE or CDATA sections are not expected";
        // Find the end of the tag, honouring quoted attribute values.
        size_t j = lt + 1;
        // Holds the open quote character, so a '>' inside a value does not end the tag and an
        // apostrophe may stand within double quotes.
        char quote = 0;
        for (; j < n; ++j) {
            char c = text[j];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '<') {
                return "'<' inside a tag at offset " + std::to_string(j);
            } else if (c == '>') {
                break;
            }
        }
        if (j >= n) return "unterminated tag at offset " + std::to_string(lt);
        std::string tag = text.substr(lt + 1, j - lt - 1);
        i = j + 1;
        bool closing = !tag.empty() && tag[0] == '/';
        bool selfClosing = !tag.empty() && tag.back() == '/';
        // Strips the slash from either end: "/g" becomes "g", and "circle r="1"/" becomes "circle
        // r="1"".
        std::string body = closing ? tag.substr(1) : (selfClosing ? tag.substr(0, tag.size() - 1) : tag);
        size_t nameEnd = body.find_first_of(" \t\r\n");
        std::string name = body.substr(0, nameEnd);
        if (name.empty()) return "empty tag name at offset " + std::to_string(lt);
        if (kForbidden.count(name)) return "element <" + name + "> is not drawn by the rasteriser";
        if (closing) {
            if (stack.empty() || stack.back() != name)
                return "</" + name + "> does not close " + (stack.empty() ? std::string("anything") : "<" + stack.back() + ">");
            stack.pop_back();
            continue;
        }
        // The leading space is kept because the searches below include it; thus " width=" finds
        // the first attribute but not "stroke-width=".
        std::string attrs = nameEnd == std::string::npos ? "" : body.substr(nameEnd);
        if (attrs.find(" class=") != std::string::npos) return "class attributes (stylesheets) are not supported";
        if (!sawRoot) {
            if (name != "svg") return "the root element is <" + name + ">, not <svg>";
            bool sized = (attrs.find(" width=") != std::string::npos && attrs.find(" height=") != std::string::npos) ||
                         attrs.find(" viewBox=") != std::string::npos;
            if (!sized) return "the root <svg> has neither width and height nor a viewBox";
            sawRoot = true;
        } else if (stack.empty()) {
            return "content after the root element";
        }
        // A self-closing element has no closing tag to wait for. A self-closing root leaves the
        // stack empty, so anything after it is refused.
        if (!selfClosing) stack.push_back(name);
    }
    if (!sawRoot) return "no <svg> element";
    if (!stack.empty()) return "<" + stack.back() + "> is never closed";
    return {};
}

}  // namespace art

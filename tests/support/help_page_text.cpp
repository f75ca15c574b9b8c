/*
 * Turns the program's help page into plain text for the tests. PageHtml reads the HTML file from
 * the source tree once and keeps it. HelpPageSectionText finds a heading by its id attribute, cuts
 * the page from that heading to the next heading of equal or higher rank, and passes the cut to
 * PlainText, which drops tags, writes out entities and collapses white space. HelpPageAnchorOf
 * turns a window caption into an id for that lookup.
 */
#include "support/help_page_text.h"

#include "platform/byte_stream.h"

#include <cctype>
#include <set>
#include <utility>

namespace {

const std::string& PageHtml()
{
    // The file is read on the first call; later calls return the same text.
    static const std::string html = ReadWholeFile(std::string(QUORLIN_SOURCE_DIR) + "/resources/quorlin.html");
    return html;
}

// Tags dropped, entities written out, white space collapsed.
std::string PlainText(const std::string& html)
{
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "},
        {"&rarr;", "\u2192"}, {"&ndash;", "\u2013"}, {"&mdash;", "\u2014"}, {"&times;", "\u00D7"},
    };
    std::string text;
    bool space = false;
    // White space only sets a pending flag, and the space is written before the next visible
    // character. Leading and trailing white space therefore vanish, and any run becomes one space.
    const auto put = [&](const std::string& piece) {
        for (const char c : piece) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                space = !text.empty();
                continue;
            }
            if (space)
                text += ' ';
            space = false;
            text += c;
        }
    };
    for (size_t at = 0; at < html.size();) {
        if (html[at] == '<') {
            const size_t end = html.find('>', at);
            // An unclosed '<' ends the text there.
            if (end == std::string::npos)
                break;
            // A block's edge parts words; an inline tag ("<b>", "<a>") does not.
            size_t name = at + 1 + (html[at + 1] == '/' ? 1 : 0);
            size_t nameEnd = name;
            while (nameEnd < end && std::isalnum(static_cast<unsigned char>(html[nameEnd])))
                ++nameEnd;
            static const std::set<std::string> kInline = {"a", "b", "i", "em", "strong", "code", "kbd", "span", "img"};
            // A tag outside kInline sets the pending space, so "a</p><p>b" reads "a b" while
            // "a<b>b</b>" reads "ab".
            if (kInline.count(html.substr(name, nameEnd - name)) == 0)
                space = !text.empty();
            at = end + 1;
            continue;
        }
        if (html[at] == '&') {
            bool known = false;
            for (const auto& [entity, written] : kEntities) {
                // An entity missing from the table, such as "&copy;", falls through and is copied
                // character by character.
                if (html.compare(at, std::char_traits<char>::length(entity), entity) == 0) {
                    put(written);
                    at += std::char_traits<char>::length(entity);
                    known = true;
                    break;
                }
            }
            if (known)
                continue;
        }
        put(std::string(1, html[at]));
        ++at;
    }
    return text;
}

} // namespace

std::string HelpPageSectionText(const std::string& anchor)
{
    const std::string& html = PageHtml();
    // The id is matched as the exact text space, id=, then the anchor in double quotes.
    const size_t id = html.find(" id=\"" + anchor + "\"");
    if (id == std::string::npos)
        return {};
    // The nearest '<' before the id must be followed by 'h' and a digit; otherwise the result is
    // empty.
    const size_t open = html.rfind('<', id);
    if (open == std::string::npos || open + 2 >= html.size() || html[open + 1] != 'h' ||
        !std::isdigit(static_cast<unsigned char>(html[open + 2])))
        return {};
    const char level = html[open + 2];
    // The next heading of this level or a higher one ends the section.
    size_t end = html.size();
    // The search starts at the id, past the section's own opening tag. A "<h" whose digit is at or
    // below the level ends the section, so an h2 section keeps its h3 parts and stops at the next
    // h2 or h1.
    for (size_t at = html.find("<h", id); at != std::string::npos; at = html.find("<h", at + 1)) {
        if (at + 2 < html.size() && std::isdigit(static_cast<unsigned char>(html[at + 2])) && html[at + 2] <= level) {
            end = at;
            break;
        }
    }
    // The cut starts at the heading's '<', so the heading's own text leads the result.
    return PlainText(html.substr(open, end - open));
}

std::string HelpPageText()
{
    return PlainText(PageHtml());
}

std::string HelpPageAnchorOf(const std::string& caption)
{
    std::string anchor;
    bool dash = false;
    // '&' is dropped without marking a dash. Any other non-alphanumeric character marks one,
    // written only before the next letter or digit and never first, so "&Team Ratings..." becomes
    // "team-ratings".
    for (const char c : caption) {
        if (c == '&')
            continue;
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (dash && !anchor.empty())
                anchor += '-';
            dash = false;
            anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            dash = true;
        }
    }
    return anchor;
}

// Parses the compiled-in catalogue texts into regionTable and stationTable (called
// once, by buildMainWindow) and turns stored frequency labels into the text the
// station lists show. The tables are only ever emptied and refilled here.
#include "app/catalogue.h"

#include "app/globals.h"
#include "platform/text/code_page.h"
#include "quorlin_app_assets.h"

#include <cstddef>

namespace {

constexpr std::string_view lineSeparator = "\r\n";
constexpr std::string_view fieldSeparator = " = ";
constexpr std::string_view netDisplay = "网络广播";

std::string piece(const std::vector<std::string_view>& pieces, std::size_t index)
{
    return index < pieces.size() ? std::string(pieces[index]) : std::string();
}

bool isGbkTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE; }

// "net" in any mix of ASCII letter case at the start of text.
bool startsWithNet(std::string_view text)
{
    if (text.size() < 3)
        return false;
    return (text[0] == 'n' || text[0] == 'N') && (text[1] == 'e' || text[1] == 'E')
        && (text[2] == 't' || text[2] == 'T');
}

} // namespace

std::string_view regionText() { return app_assets::regions_txt(); }
std::string_view stationTextA() { return app_assets::stations_a_txt(); }
std::string_view stationTextB() { return app_assets::stations_b_txt(); }

std::vector<std::string_view> splitText(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    if (text.empty())
        return pieces;
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

void appendRegions(std::string_view text, std::vector<RegionRecord>& table)
{
    const std::vector<std::string_view> lines = splitText(text, lineSeparator);
    table.reserve(table.size() + lines.size());
    for (std::string_view line : lines) {
        const std::vector<std::string_view> pieces = splitText(line, fieldSeparator);
        table.push_back(RegionRecord { piece(pieces, 0), piece(pieces, 1) });
    }
}

void appendStations(std::string_view text, std::vector<StationRecord>& table)
{
    const std::vector<std::string_view> lines = splitText(text, lineSeparator);
    table.reserve(table.size() + lines.size());
    for (std::string_view line : lines) {
        const std::vector<std::string_view> pieces = splitText(line, fieldSeparator);
        table.push_back(
            StationRecord { piece(pieces, 0), piece(pieces, 1), piece(pieces, 2), piece(pieces, 3) });
    }
}

void loadRegions()
{
    std::vector<RegionRecord>& table = globals().regionTable;
    table.clear();
    appendRegions(regionText(), table);
}

void loadStations()
{
    std::vector<StationRecord>& table = globals().stationTable;
    table.clear();
    appendStations(stationTextA(), table);
    appendStations(stationTextB(), table);
}

std::string displayFrequency(std::string_view label)
{
    std::string shown;
    shown.reserve(label.size());
    std::size_t i = 0;
    while (i < label.size()) {
        const auto byte = static_cast<unsigned char>(label[i]);
        // A two-byte character is copied whole: its second byte may be 'n', 'e' or 't'.
        if (plat::isGbkLeadByte(byte) && i + 1 < label.size()
            && isGbkTrailByte(static_cast<unsigned char>(label[i + 1]))) {
            shown.append(label.substr(i, 2));
            i += 2;
        } else if (startsWithNet(label.substr(i))) {
            shown.append(netDisplay);
            i += 3;
        } else {
            shown.push_back(label[i]);
            ++i;
        }
    }
    return shown;
}

// The records GfxImage's encoding and metadata operations exchange, in their cell
// order: an encoder (13 cells), encoder parameters, a property item, a palette.
// Texts are GBK; GUIDs are texts in the registry form (gfx_image_guid.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GfxEncoderRecord {
    std::string classId;
    std::string formatId;
    std::string codecName;
    std::string dllName;
    std::string formatDescription;
    std::string filenameExtension;
    std::string mimeType;
    int32_t flags = 0;
    int32_t version = 0;
    int32_t signatureCount = 0;
    int32_t signatureSize = 0;
    std::vector<uint8_t> signaturePatterns; // count x size bytes
    std::vector<uint8_t> signatureMasks; // the same size
};

struct GfxEncoderParameter {
    std::string guid;
    int32_t numberOfValues = 0;
    int32_t type = 0; // plat::ValueType
    std::vector<uint8_t> value; // the values' bytes, native order
};

struct GfxEncoderParameters {
    int32_t count = 0;
    std::vector<GfxEncoderParameter> parameters;
};

struct GfxPropertyItem {
    int32_t id = 0;
    int32_t length = 0;
    int32_t type = 0;
    std::vector<uint8_t> value;
};

struct GfxColorPalette {
    int32_t flags = 0;
    int32_t count = 0;
    std::vector<uint32_t> entries; // ARGB
};

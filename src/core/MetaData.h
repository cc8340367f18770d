#pragma once
// The BWF metadata record exchanged with MetaDataDlg: plain device-text fields,
// each NUL-terminated. The caller zeroes it before filling it.
#include <cstdint>

struct MetaData {
    uint8_t editable;         // in: 1 editable, 0 read-only; 0 after Cancel
    char description[257];    // at most 256 characters
    char originator[33];      // at most 32
    char countryCode[3];      // at most 2
    char organisationCode[4]; // at most 3
    char serialNumber[9];     // shown only; "noserial" when the device did not tell it
};

static_assert(sizeof(MetaData) == 307, "MetaData is a 307-byte record");

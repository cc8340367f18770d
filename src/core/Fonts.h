#pragma once
// The six fonts every window uses; each is created on first use and the same
// object is returned on every call.
class wxFont;

const wxFont& defaultFont();     // "Tahoma" 11 px
const wxFont& monospaceFont();   // "Courier" 11 px, fixed width
const wxFont& defaultBoldFont(); // "Tahoma" 11 px bold
const wxFont& textFont();        // "Tahoma" 12 px
const wxFont& headingFont();     // "Bitstream Vera Sans" 16 px bold
const wxFont& titleFont();       // "Bitstream Vera Sans" 18 px bold

// The operations the application calls to read and change skinned controls after they
// were added, and the three caption-button actions of a skinned window. Holds no data:
// every operation finds the window by host handle and the control by id (SkinLookup),
// changes the record in the registry and repaints that one control through the painter.
// UI thread only; callbacks they run may call further operations.
#pragma once

#include "platform/core/handles.h"
#include "skin/engine/skin_records.h"

#include <cstdint>
#include <string>
#include <vector>

// Common rules, so the comments below need not repeat them:
// - Every operation but the caption-button ones takes the host window and the control's
//   id first. A host that is not skinned, or no control of the operation's kind with
//   that id: nothing changes and the not-found result comes back.
// - Setters return 1, or 0 when not found. Text getters return a copy, or the empty
//   text; image getters a copy, or empty bytes; float getters -1.0 when not found.
// - "Repaints" means the painter redraws that one control after the change.
// - (value, given) pairs: the value counts only when given is nonzero.
// - Set-disabled writes state -1 for flag 1 and 0 for any other flag, whatever the state
//   was; is-disabled answers 1 when the state is -1, else 0 (also when not found).
// - Item, row, column and tab numbers count from 1. Numbers outside the valid range in
//   operations that do not say otherwise give the not-found result and change nothing.
class SkinControls {
public:
    // --- caption buttons ------------------------------------------------------------
    // captionButtonAction with button 1, 2 or 3 and value 0: the caption hook runs even
    // when the frame style switches the default action off. 1, or 0 when not skinned.
    int32_t minimizeWindow(plat::Hwnd host) const;
    int32_t toggleMaximize(plat::Hwnd host) const;
    int32_t closeWindow(plat::Hwnd host) const;

    // --- edit boxes -------------------------------------------------------------------
    // Splits the edit's text at the byte position (a position inside a two-byte
    // character splits before it) and writes left + text + right back. 0 also for a
    // position below 0 or past the text.
    int32_t editInsertText(
        plat::Hwnd host, const std::string& id, const std::string& text, int32_t position) const;
    // Start of the selection (EM_GETSEL modulo 65536); -1 when not found.
    int32_t editGetCaret(plat::Hwnd host, const std::string& id) const;
    // Collapses the selection at the position; without one, after the last character.
    int32_t editSetCaret(
        plat::Hwnd host, const std::string& id, int32_t position, int32_t positionGiven) const;
    int32_t editFocus(plat::Hwnd host, const std::string& id) const;
    std::string editGetText(plat::Hwnd host, const std::string& id) const;
    int32_t editSetText(plat::Hwnd host, const std::string& id, const std::string& text) const;
    // An empty face name becomes the window's default font name, handed back in
    // faceName. 1 when a font was made and set, 0 otherwise or when not found.
    int32_t editSetFont(plat::Hwnd host, const std::string& id, std::string& faceName, int32_t height,
        int32_t bold, int32_t italic, int32_t underline, int32_t strikeOut, int32_t width,
        int32_t escapement) const;
    // Stores both colours (COLORREF) and invalidates the edit child with erase.
    int32_t editSetColors(
        plat::Hwnd host, const std::string& id, int32_t textColour, int32_t backColour) const;
    // Read-only for flag 1, writable for any other flag.
    int32_t editSetReadOnly(plat::Hwnd host, const std::string& id, int32_t flag) const;

    // --- buttons and labels --------------------------------------------------------------
    int32_t buttonSetText(plat::Hwnd host, const std::string& id, const std::string& text) const; // repaints
    std::string buttonGetText(plat::Hwnd host, const std::string& id) const;
    int32_t buttonSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t buttonIsDisabled(plat::Hwnd host, const std::string& id) const;
    int32_t labelSetText(plat::Hwnd host, const std::string& id, const std::string& text) const; // repaints
    std::string labelGetText(plat::Hwnd host, const std::string& id) const;

    // --- check boxes (state 2 = checked) -------------------------------------------------
    // State 2 for flag 1, else 0; repaints.
    int32_t checkBoxSetChecked(plat::Hwnd host, const std::string& id, int32_t flag) const;
    int32_t checkBoxIsChecked(plat::Hwnd host, const std::string& id) const; // 1 when state 2
    int32_t checkBoxSetText(
        plat::Hwnd host, const std::string& id, const std::string& text) const; // repaints
    std::string checkBoxGetText(plat::Hwnd host, const std::string& id) const;
    // Disabling (or enabling) a checked box leaves it unchecked.
    int32_t checkBoxSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t checkBoxIsDisabled(plat::Hwnd host, const std::string& id) const;

    // --- combo boxes -----------------------------------------------------------------------
    // Position 0 appends (result: the new count); 1..count+1 inserts as that item (result:
    // the position); any other position inserts nothing (result: the position). Repaints
    // in every case; -1 when not found.
    int32_t comboBoxAddItem(plat::Hwnd host, const std::string& id, const std::string& text, int32_t value,
        int32_t value2, const std::string& text2, int32_t position) const;
    // Removes item n when 1 <= n <= count; 1 either way. No repaint; the selection and
    // the scroll offset are not adjusted.
    int32_t comboBoxRemoveItem(plat::Hwnd host, const std::string& id, int32_t item) const;
    // Stores the number unchecked; repaints.
    int32_t comboBoxSetSelection(plat::Hwnd host, const std::string& id, int32_t item) const;
    // Fills the four outputs from item n; 0 and outputs untouched for a number outside
    // the items.
    int32_t comboBoxGetItem(plat::Hwnd host, const std::string& id, int32_t item, std::string& text,
        int32_t& value, int32_t& value2, std::string& text2) const;
    int32_t comboBoxGetSelection(plat::Hwnd host, const std::string& id) const; // -1 when not found
    int32_t comboBoxSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t comboBoxIsDisabled(plat::Hwnd host, const std::string& id) const;

    // --- scroll bars, text blocks, pictures, progress bars -----------------------------------
    int32_t scrollBarSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t scrollBarIsDisabled(plat::Hwnd host, const std::string& id) const;
    int32_t textBlockSetText(
        plat::Hwnd host, const std::string& id, const std::string& text) const; // repaints
    std::string textBlockGetText(plat::Hwnd host, const std::string& id) const;
    int32_t pictureSetImage(plat::Hwnd host, const std::string& id, const SkinImage& image) const; // repaints
    SkinImage pictureGetImage(plat::Hwnd host, const std::string& id) const;
    int32_t progressBarSetValue(plat::Hwnd host, const std::string& id, float value) const; // repaints
    float progressBarGetValue(plat::Hwnd host, const std::string& id) const;

    // --- spin boxes ----------------------------------------------------------------------------
    // Stores each given value; repaints.
    int32_t spinBoxSetRange(plat::Hwnd host, const std::string& id, float minimum, int32_t minimumGiven,
        float maximum, int32_t maximumGiven, float step, int32_t stepGiven) const;
    // Fills each output that is not null.
    int32_t spinBoxGetRange(
        plat::Hwnd host, const std::string& id, float* minimum, float* maximum, float* step) const;
    // Stores the value without clamping it to the range; repaints.
    int32_t spinBoxSetValue(plat::Hwnd host, const std::string& id, float value) const;
    float spinBoxGetValue(plat::Hwnd host, const std::string& id) const;
    int32_t spinBoxSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t spinBoxIsDisabled(plat::Hwnd host, const std::string& id) const;

    // --- ratings, switches, star toggles, sliders ------------------------------------------------
    // Stores the number of stars without clamping; repaints.
    int32_t ratingSetValue(plat::Hwnd host, const std::string& id, int32_t value) const;
    float ratingGetValue(plat::Hwnd host, const std::string& id) const; // the stars as a float
    int32_t ratingSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t ratingIsDisabled(plat::Hwnd host, const std::string& id) const;
    int32_t switchSetValue(plat::Hwnd host, const std::string& id, int32_t value) const; // repaints
    int32_t switchGetValue(plat::Hwnd host, const std::string& id) const; // 0 when not found
    int32_t switchSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t switchIsDisabled(plat::Hwnd host, const std::string& id) const;
    int32_t starToggleSetValue(plat::Hwnd host, const std::string& id, int32_t value) const; // repaints
    int32_t starToggleGetValue(plat::Hwnd host, const std::string& id) const; // 0 when not found
    int32_t starToggleSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t starToggleIsDisabled(plat::Hwnd host, const std::string& id) const;
    int32_t sliderSetValue(plat::Hwnd host, const std::string& id, int32_t value) const; // repaints
    // The stored value truncated toward zero; -1 when not found.
    int32_t sliderGetValue(plat::Hwnd host, const std::string& id) const;
    int32_t sliderSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t sliderIsDisabled(plat::Hwnd host, const std::string& id) const;

    // --- list boxes --------------------------------------------------------------------------------
    // As comboBoxAddItem.
    int32_t listBoxAddItem(plat::Hwnd host, const std::string& id, const std::string& text, int32_t value,
        int32_t value2, const std::string& text2, int32_t position) const;
    // As comboBoxRemoveItem, but repaints, also when nothing was removed.
    int32_t listBoxRemoveItem(plat::Hwnd host, const std::string& id, int32_t item) const;
    // Selects item n and scrolls it to the top (topItem n - 1); repaints.
    int32_t listBoxSetSelection(plat::Hwnd host, const std::string& id, int32_t item) const;
    // As comboBoxGetItem.
    int32_t listBoxGetItem(plat::Hwnd host, const std::string& id, int32_t item, std::string& text,
        int32_t& value, int32_t& value2, std::string& text2) const;
    int32_t listBoxGetSelection(plat::Hwnd host, const std::string& id) const; // -1 when not found
    int32_t listBoxSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t listBoxIsDisabled(plat::Hwnd host, const std::string& id) const;

    // --- list views --------------------------------------------------------------------------------
    // Selects the cell and scrolls it to the top left (offsets row - 1, column - 1); repaints.
    int32_t listViewSetSelection(plat::Hwnd host, const std::string& id, int32_t row, int32_t column) const;
    // The selected column when which is given as 1, else the selected row; -1 when not found.
    int32_t listViewGetSelection(
        plat::Hwnd host, const std::string& id, int32_t which, int32_t whichGiven) const;
    // Extends the row's texts with empty ones up to the column first; repaints. 0 for a
    // row outside the rows or a column below 1.
    int32_t listViewSetCellText(
        plat::Hwnd host, const std::string& id, int32_t row, int32_t column, const std::string& text) const;
    std::string listViewGetCellText(
        plat::Hwnd host, const std::string& id, int32_t row, int32_t column) const;
    // No repaint.
    int32_t listViewSetRowValue(plat::Hwnd host, const std::string& id, int32_t row, float value) const;
    float listViewGetRowValue(plat::Hwnd host, const std::string& id, int32_t row) const;
    // Replaces an existing cell image (nothing is extended); repaints.
    int32_t listViewSetCellImage(
        plat::Hwnd host, const std::string& id, int32_t row, int32_t column, const SkinImage& image) const;
    SkinImage listViewGetCellImage(plat::Hwnd host, const std::string& id, int32_t row, int32_t column) const;
    int32_t listViewSetRowChecked(
        plat::Hwnd host, const std::string& id, int32_t row, int32_t checked) const; // repaints
    int32_t listViewGetRowChecked(
        plat::Hwnd host, const std::string& id, int32_t row) const; // 0 when not found
    // The caller's cellTexts and cellImages are first extended in place with empty
    // entries up to the list's column count; the row stores copies and an empty tag.
    // Positions and results as comboBoxAddItem; repaints in every case.
    int32_t listViewAddRow(plat::Hwnd host, const std::string& id, std::vector<std::string>& cellTexts,
        float rowValue, std::vector<SkinImage>& cellImages, int32_t hasCheckBox, int32_t checked,
        int32_t rowBackColour, int32_t rowTextColour, int32_t position) const;
    // As comboBoxRemoveItem: no repaint (callers repaint the list view themselves).
    int32_t listViewRemoveRow(plat::Hwnd host, const std::string& id, int32_t row) const;
    int32_t listViewSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t listViewIsDisabled(plat::Hwnd host, const std::string& id) const;

    // --- page tabs -----------------------------------------------------------------------------------
    // Every tab of the window to state 0 (disabled ones too), tab t to 2 (current), each
    // repainted; then t's onSelect with (window number, t, 0) and showPage. Always 0; a
    // tab number outside the tabs changes nothing.
    int32_t pageTabSelect(plat::Hwnd host, const std::string& id, int32_t tab) const;
    int32_t pageTabSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const; // repaints
    int32_t pageTabIsDisabled(plat::Hwnd host, const std::string& id) const;

    // --- what assistive technology is told ------------------------------------------------
    // The name a screen reader gives a control whose face is a picture; for a switch,
    // nameOn is its name while on. Stored per control, no repaint (the desktop is told).
    int32_t buttonSetAccessibleName(plat::Hwnd host, const std::string& id, const std::string& name) const;
    int32_t switchSetAccessibleNames(
        plat::Hwnd host, const std::string& id, const std::string& nameOff, const std::string& nameOn) const;
    // Flag 1: the label is a status line, its changes read out as they happen.
    int32_t labelSetLive(plat::Hwnd host, const std::string& id, int32_t flag) const;
};

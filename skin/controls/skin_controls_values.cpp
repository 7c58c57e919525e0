// SkinControls: the single-value kinds - texts of buttons, labels, check boxes and text
// blocks, pictures, progress bars, spin boxes, ratings, switches, star toggles and
// sliders - and the enabled state of every kind that has one but the lists.
#include "skin/controls/control_access.h"
#include "skin/controls/skin_controls.h"

#include <cmath>
#include <limits>

namespace {

using controlaccess::changeAndRepaint;
using controlaccess::isDisabled;
using controlaccess::readOr;
using controlaccess::setDisabled;

template <class Record>
int32_t setText(plat::Hwnd host, const std::string& id, std::string Record::*field, const std::string& text)
{
    return changeAndRepaint<Record>(host, id, [&](Record& r) { r.*field = text; });
}

template <class Record>
std::string getText(plat::Hwnd host, const std::string& id, std::string Record::*field)
{
    return readOr<Record>(host, id, std::string(), [&](const Record& r) { return r.*field; });
}

// Toward zero, kept inside the 32-bit range (NaN gives 0).
int32_t truncated(float value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(static_cast<double>(value));
    if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

} // namespace

// --- buttons and labels ----------------------------------------------------------------

int32_t SkinControls::buttonSetText(plat::Hwnd host, const std::string& id, const std::string& text) const
{
    return setText(host, id, &SkinButton::text, text);
}

std::string SkinControls::buttonGetText(plat::Hwnd host, const std::string& id) const
{
    return getText(host, id, &SkinButton::text);
}

int32_t SkinControls::buttonSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinButton>(host, id, flag);
}

int32_t SkinControls::buttonIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinButton>(host, id);
}

int32_t SkinControls::labelSetText(plat::Hwnd host, const std::string& id, const std::string& text) const
{
    return setText(host, id, &SkinLabel::text, text);
}

std::string SkinControls::labelGetText(plat::Hwnd host, const std::string& id) const
{
    return getText(host, id, &SkinLabel::text);
}

// --- check boxes ---------------------------------------------------------------------------

int32_t SkinControls::checkBoxSetChecked(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return changeAndRepaint<SkinCheckBox>(
        host, id, [flag](SkinCheckBox& r) { r.state = flag == 1 ? skinStatePressed : skinStateNormal; });
}

int32_t SkinControls::checkBoxIsChecked(plat::Hwnd host, const std::string& id) const
{
    return readOr<SkinCheckBox>(
        host, id, 0, [](const SkinCheckBox& r) { return r.state == skinStatePressed ? 1 : 0; });
}

int32_t SkinControls::checkBoxSetText(plat::Hwnd host, const std::string& id, const std::string& text) const
{
    return setText(host, id, &SkinCheckBox::text, text);
}

std::string SkinControls::checkBoxGetText(plat::Hwnd host, const std::string& id) const
{
    return getText(host, id, &SkinCheckBox::text);
}

int32_t SkinControls::checkBoxSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinCheckBox>(host, id, flag);
}

int32_t SkinControls::checkBoxIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinCheckBox>(host, id);
}

// --- scroll bars, text blocks, pictures, progress bars ---------------------------------------

int32_t SkinControls::scrollBarSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinScrollBar>(host, id, flag);
}

int32_t SkinControls::scrollBarIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinScrollBar>(host, id);
}

int32_t SkinControls::textBlockSetText(plat::Hwnd host, const std::string& id, const std::string& text) const
{
    return setText(host, id, &SkinTextBlock::text, text);
}

std::string SkinControls::textBlockGetText(plat::Hwnd host, const std::string& id) const
{
    return getText(host, id, &SkinTextBlock::text);
}

int32_t SkinControls::pictureSetImage(plat::Hwnd host, const std::string& id, const SkinImage& image) const
{
    return changeAndRepaint<SkinPicture>(host, id, [&](SkinPicture& r) { r.image = image; });
}

SkinImage SkinControls::pictureGetImage(plat::Hwnd host, const std::string& id) const
{
    return readOr<SkinPicture>(host, id, SkinImage(), [](const SkinPicture& r) { return r.image; });
}

int32_t SkinControls::progressBarSetValue(plat::Hwnd host, const std::string& id, float value) const
{
    return changeAndRepaint<SkinProgressBar>(host, id, [value](SkinProgressBar& r) { r.value = value; });
}

float SkinControls::progressBarGetValue(plat::Hwnd host, const std::string& id) const
{
    return readOr<SkinProgressBar>(host, id, -1.0f, [](const SkinProgressBar& r) { return r.value; });
}

// --- spin boxes --------------------------------------------------------------------------------

int32_t SkinControls::spinBoxSetRange(plat::Hwnd host, const std::string& id, float minimum,
    int32_t minimumGiven, float maximum, int32_t maximumGiven, float step, int32_t stepGiven) const
{
    return changeAndRepaint<SkinSpinBox>(host, id, [&](SkinSpinBox& r) {
        if (minimumGiven)
            r.minimum = minimum;
        if (maximumGiven)
            r.maximum = maximum;
        if (stepGiven)
            r.step = step;
    });
}

int32_t SkinControls::spinBoxGetRange(
    plat::Hwnd host, const std::string& id, float* minimum, float* maximum, float* step) const
{
    controlaccess::Located<SkinSpinBox> found = controlaccess::locate<SkinSpinBox>(host, id);
    if (!found)
        return 0;
    if (minimum)
        *minimum = found.record->minimum;
    if (maximum)
        *maximum = found.record->maximum;
    if (step)
        *step = found.record->step;
    return 1;
}

int32_t SkinControls::spinBoxSetValue(plat::Hwnd host, const std::string& id, float value) const
{
    return changeAndRepaint<SkinSpinBox>(host, id, [value](SkinSpinBox& r) { r.value = value; });
}

float SkinControls::spinBoxGetValue(plat::Hwnd host, const std::string& id) const
{
    return readOr<SkinSpinBox>(host, id, -1.0f, [](const SkinSpinBox& r) { return r.value; });
}

int32_t SkinControls::spinBoxSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinSpinBox>(host, id, flag);
}

int32_t SkinControls::spinBoxIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinSpinBox>(host, id);
}

// --- ratings, switches, star toggles, sliders -----------------------------------------------------

int32_t SkinControls::ratingSetValue(plat::Hwnd host, const std::string& id, int32_t value) const
{
    return changeAndRepaint<SkinRating>(host, id, [value](SkinRating& r) { r.value = value; });
}

float SkinControls::ratingGetValue(plat::Hwnd host, const std::string& id) const
{
    return readOr<SkinRating>(
        host, id, -1.0f, [](const SkinRating& r) { return static_cast<float>(r.value); });
}

int32_t SkinControls::ratingSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinRating>(host, id, flag);
}

int32_t SkinControls::ratingIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinRating>(host, id);
}

int32_t SkinControls::switchSetValue(plat::Hwnd host, const std::string& id, int32_t value) const
{
    return changeAndRepaint<SkinSwitch>(host, id, [value](SkinSwitch& r) { r.value = value; });
}

int32_t SkinControls::switchGetValue(plat::Hwnd host, const std::string& id) const
{
    return readOr<SkinSwitch>(host, id, 0, [](const SkinSwitch& r) { return r.value; });
}

int32_t SkinControls::switchSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinSwitch>(host, id, flag);
}

int32_t SkinControls::switchIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinSwitch>(host, id);
}

int32_t SkinControls::starToggleSetValue(plat::Hwnd host, const std::string& id, int32_t value) const
{
    return changeAndRepaint<SkinStarToggle>(host, id, [value](SkinStarToggle& r) { r.value = value; });
}

int32_t SkinControls::starToggleGetValue(plat::Hwnd host, const std::string& id) const
{
    return readOr<SkinStarToggle>(host, id, 0, [](const SkinStarToggle& r) { return r.value; });
}

int32_t SkinControls::starToggleSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinStarToggle>(host, id, flag);
}

int32_t SkinControls::starToggleIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinStarToggle>(host, id);
}

int32_t SkinControls::sliderSetValue(plat::Hwnd host, const std::string& id, int32_t value) const
{
    return changeAndRepaint<SkinSlider>(
        host, id, [value](SkinSlider& r) { r.value = static_cast<float>(value); });
}

int32_t SkinControls::sliderGetValue(plat::Hwnd host, const std::string& id) const
{
    return readOr<SkinSlider>(host, id, -1, [](const SkinSlider& r) { return truncated(r.value); });
}

int32_t SkinControls::sliderSetDisabled(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return setDisabled<SkinSlider>(host, id, flag);
}

int32_t SkinControls::sliderIsDisabled(plat::Hwnd host, const std::string& id) const
{
    return isDisabled<SkinSlider>(host, id);
}

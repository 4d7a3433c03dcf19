// Services shared by every command: the library's identity, folders and help in the host,
// resource texts and message boxes.
#pragma once

#include <string>

#include "zvapi/zvapi.h"
#include "Format.h"

// The key of this library in the host's library manager and the owner key of its event
// subscriptions; every source unit holds its own copy.
const std::wstring libName = L"APP_ZelLib";

// Resource id of the caption of the library's messages.
constexpr int IDR_LIBID_DISPLAY = 201;

// Library identity, folders and help.
zvapi::IProceduresLibraryPtr GetLibrary();
const std::wstring& GetLibraryIconFont();
void OpenHelp(int helpId);
zvapi::ISystemSettingsPtr GetSystemSettings();
const std::wstring& GetRelativeLibraryPath();
bool GetFullFileNameFromLibraryDir(const std::wstring& inFileName, std::wstring& outFileName);
// The command number stored in a macro object of this library, else 0.
int IsZellibObj(const zvapi::IMacroObjectPtr& obj);
void ActivateLibToolbarSet();

// Resource texts and message boxes.
void* GetModule();
std::wstring LoadStr(int strId);

template <class... Args>
std::wstring LoadStrFormat(int strId, Args... formatArgs) {
  return zl::FormatPattern(LoadStr(strId), formatArgs...);
}

int LibMessage(int strId, zvapi::zvMessageTypeEnum dialogType,
               zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal);
int LibMessage(const std::wstring& str, zvapi::zvMessageTypeEnum dialogType,
               zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal);

template <class... Args>
int LibMessageFormat(int strId, zvapi::zvMessageTypeEnum dialogType,
                     zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal,
                     Args... formatArgs) {
  return LibMessage(LoadStrFormat(strId, formatArgs...), dialogType, dialogButtons, showModal);
}

int LibMessageWithCaption(int textId, int captionId, zvapi::zvMessageTypeEnum dialogType,
                          zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal);
int LibMessageWithCaption(const std::wstring& text, const std::wstring& caption,
                          zvapi::zvMessageTypeEnum dialogType,
                          zvapi::zvMessageButtonSetEnum dialogButtons, bool showModal);
int ShowMessageDialog(zvapi::WindowHandle parent, int textId, int captionId, int explanationId,
                      int positiveButtonId, int negativeButtonId, int cancelButtonId, int helpId,
                      zvapi::zvMessageButtonSetEnum dialogButtons,
                      zvapi::zvMessageTypeEnum dialogType, bool showModal);
void CheckForError(zvapi::ErrorType errorType, int errorMessageId);
void CheckForError(zvapi::ErrorType errorType, const std::wstring& errorMessage);

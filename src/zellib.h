// Globals of the library's entry unit, shared by every command.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "zvapi/zvapi.h"

class FindAndReplaceManager;

// The host application, kept from load on; never counted.
extern zvapi::IApplication* zelvraApp;
// Number and document reference of the command being dispatched; 0 outside a dispatch.
extern int32_t currentCommandId;
extern int32_t currentCommandDocument;
// Register of running modeless commands: document reference to command number (0 for none).
extern std::map<int32_t, int32_t> runingCommands;
// The open find-and-replace panel, or null.
extern FindAndReplaceManager* replaceManager;

// Host callbacks.
void RunCommand(unsigned int commandId, zvapi::zvRunCommandModeEnum mode);
void LibCommandState(int commandId, bool& enable, int& checked, std::wstring& fullReason);
void GetApplicationVersion(int& major, int& minor, int& release, int& build);

// The document reference of a document (0 for none).
int32_t GetDocumentReference(zvapi::IAPIObject* document);

// The document reference of the document the dispatcher is dispatching in; 0 outside a dispatch.
int RunCurrentDoc();
// The hole and external-thread objects of the older generation.
bool OldHoleCommand(int command);

// Register of running commands.
bool IsRuningLibCommand(int comm, const zvapi::IZelvraDocumentPtr& doc);
void OnRunNoModalCommand(const zvapi::IZelvraDocumentPtr& doc, int commandId);
void OnStopNoModalCommand(const zvapi::IZelvraDocumentPtr& doc);
// Whether the active 2D document has a selected object.
bool AnySelectedObjs();

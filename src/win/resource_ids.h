// The numbers of qvrstuff.exe's resources, shared by its resource script and its code.
#pragma once

#define QVR_IDI_PROGRAM 1
// The tool bar's pictures, in the order of its buttons.
#define QVR_IDI_OUTPUTS 101
#define QVR_IDI_ROSTER 102
#define QVR_IDI_DATABASE 103
#define QVR_IDI_ABOUT 104
#define QVR_IDI_HISTORY 105
#define QVR_IDI_SEASON 106

// The input box and its controls.
#define QVR_IDD_INPUT 200
#define QVR_IDC_PROMPT 201
#define QVR_IDC_TEXT 202

// The read-only view of a text, and its edit box.
#define QVR_IDD_TEXT_VIEW 210
#define QVR_IDC_VIEW_TEXT 211
// The editor of a text: the same edit box, with Save and Cancel.
#define QVR_IDD_TEXT_EDIT 220

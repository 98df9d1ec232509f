/*
 * Carries emblem requests to the web service and their outcomes back. Fill stores everything Run
 * needs in the work, Run posts from those members alone and writes the outcome beside them, and
 * OnComplete passes it to the emblem manager. As the members are handed from one stage to the
 * next, they need no lock, provided the stages do not overlap.
 */
#include "contents/webservice/emblemdataworks.h"

#include <string>
#include <utility>

#include "contents/webservice/curlmgr.h"
#include "contents/webservice/emblemdatamgr.h"
#include "contents/webservice/webserviceworks.h"
#include "platform/path.h"

namespace {

// The version as the service reads it: unsigned decimal in a 10-byte buffer,
// so at most its first 9 digits.
std::string VersionField(uint32_t version) { return std::to_string(version).substr(0, 9); }

}  // namespace

void CEmblemDataDownloadAsyncWork::Fill(EmblemServiceRequest request, uint32_t version) {
    Key = webservice::RequestKey();
    m_request = std::move(request);
    m_version = version;
    // Run writes the reply and status just for a completed transfer, so they are emptied here;
    // otherwise a failure could carry the outcome of an earlier use.
    m_reply.clear();
    m_status = 0;
    m_result = false;
}

bool CEmblemDataDownloadAsyncWork::Run() {
    const EmblemServiceRequest& q = m_request;
    const webservice::PostedForm posted = webservice::PostForm(q.url, {{"AID", webservice::IdField(q.accountId)},
                                                                       {"AuthToken", q.token},
                                                                       {"WorldName", CCURLMgr::ToUTF8(q.worldName)},
                                                                       {"GDID", webservice::IdField(q.guildId)},
                                                                       {"Version", VersionField(m_version)}});
    m_result = posted.completed;
    if (m_result) {
        // The status is passed on unjudged: a 404 still counts as completed here, and OnDownloaded
        // drops it.
        m_status = static_cast<int32_t>(posted.status);
        // The reply is the emblem file itself: no text conversion.
        m_reply = posted.reply;
    }
    return false;
}

void CEmblemDataDownloadAsyncWork::OnComplete() {
    if (CEmblemDataMgr* emblems = InstanceCEmblemDataMgr())
        emblems->OnDownloaded(m_result, m_status, m_reply, m_request.guildId, m_version);
}

void CEmblemDataUploadAsyncWork::Fill(EmblemServiceRequest request, std::string imagePath) {
    Key = webservice::RequestKey();
    m_request = std::move(request);
    m_imagePath = std::move(imagePath);
    // Looked up through the member, because the parameter has just been moved from.
    m_hostPath = platform::ResolveDataPath(m_imagePath);
    m_reply.clear();
    m_result = false;
}

bool CEmblemDataUploadAsyncWork::Run() {
    // The image type is the path's last three characters in upper case.
    std::string type = m_imagePath.size() >= 3 ? m_imagePath.substr(m_imagePath.size() - 3) : std::string();
    // Just the letters a to z are changed, whatever the locale: "emblem.bmp" gives "BMP". A path
    // shorter than three characters gives an empty type.
    for (char& c : type)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // A file not on disk is sent by its own name, and the transfer fails.
    const std::string file = m_hostPath.empty() ? CCURLMgr::ToUTF8(m_imagePath) : m_hostPath;
    const EmblemServiceRequest& q = m_request;
    const webservice::PostedForm posted =
        webservice::PostForm(q.url, {{"AID", webservice::IdField(q.accountId)},
                                     {"AuthToken", q.token},
                                     {"WorldName", CCURLMgr::ToUTF8(q.worldName)},
                                     {"GDID", webservice::IdField(q.guildId)},
                                     {"ImgType", CCURLMgr::ToUTF8(type)},
                                     {"Img", file, CCURLPostHander::kFieldFile}});
    m_result = posted.completed;
    // Unlike the downloaded file, this reply is text, so it is brought to the client's code page
    // before it is parsed.
    if (m_result) m_reply = CCURLMgr::FromUTF8(posted.reply);
    return false;
}

void CEmblemDataUploadAsyncWork::OnComplete() {
    // Called for failures too, since OnUploaded is what ends the manager's busy state.
    if (CEmblemDataMgr* emblems = InstanceCEmblemDataMgr()) emblems->OnUploaded(m_result, m_reply, m_request.guildId);
}
